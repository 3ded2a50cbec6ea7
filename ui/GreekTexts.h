#pragma once

class QCoreApplication;

// Puts Greek in place of the texts that Qt's own widgets show (the scroll bar's and the text
// fields' context menus, the file dialog, the standard buttons) and makes Greek the default
// locale, so that no English reaches the user.
void installGreekTexts(QCoreApplication &app);
