#pragma once
// A dialog as the user first sees it, as a picture: started (its controls
// reset and OnInitDialog run) and drawn in its window off the screen. For
// the screenshots that check what a dialog shows.

class CDialog;
class CDib;

CDib RenderDialogImage(CDialog& dialog);
