// "Ansicht › Sprache": the language of the program's texts, as the system
// says or one of those built in, kept in [Setup] Sprache; it applies from the
// next start, which the choice says.
#pragma once

class QMenu;
class QWidget;

// Adds the submenu to menu; eltern owns its actions and the message.
void SprachMenue(QMenu* menu, QWidget* eltern);
