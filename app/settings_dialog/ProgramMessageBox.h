#pragma once

#include <QMessageBox>

// A message box captioned with the program's title. A box with a short text
// is narrow, and a window manager then cuts its title ("Or… el"); the box is
// made wide enough for the title, its icon and the frame's buttons.
// Returns the button the user pressed.
QMessageBox::StandardButton
ShowProgramMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                   QMessageBox::StandardButton escapeButton = QMessageBox::NoButton);

// Widens `box` so that a window manager can show its whole title.
void MakeRoomForTitle(QMessageBox& box);
