// Shift+F10 and the Menu key open the context menu of the control that has
// the keyboard, where a mouse would: a context menu event with the keyboard
// as its reason, at the current item of a list or tree.
#pragma once

class QApplication;

// Once per application; the filter lives as long as the application.
void InstalliereKontextTaste(QApplication& app);
