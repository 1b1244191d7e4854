#pragma once
// The two process-wide default format records against which attribute lists
// are built: attribute lists store only the values that differ from these.
// They live from library load to unload, on the user-interface thread.
//
// The records' types come with the text engine, which also defines these two
// accessors (the default character format: face 宋体, size code -9, colour 0,
// weight 400, scale 100, background 0xFFFFFF; the default paragraph format:
// line spacing 20, alignment 3, vertical alignment 2, first-line indent 0).

class SenAttrib;
class RowAttrib;

const SenAttrib& DefaultCharFormat();
const RowAttrib& DefaultParaFormat();
