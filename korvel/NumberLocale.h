#pragma once
// Number text in documents, formulas and fields always has a decimal point,
// whatever the user's locale. Qt's application object sets the process's
// locale from the environment when it starts; the locale belongs to the
// process, so the host's start-up puts numbers back to the C form after Qt
// starts. The component library never does.

void UseCNumberLocale();
