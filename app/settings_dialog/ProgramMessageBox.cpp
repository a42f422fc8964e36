#include "app/settings_dialog/ProgramMessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

#include "platform/QtText.h"

namespace {

// What a window manager's title bar puts beside the title: the window's icon
// and the minimise, maximise and close buttons, with some padding.
constexpr int kTitleBarExtras = 160;

} // namespace

void MakeRoomForTitle(QMessageBox& box) {
    // Title bars mostly use a bold face a little larger than the interface's.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    const int width =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

QMessageBox::StandardButton ShowProgramMessage(QWidget* parent, QMessageBox::Icon icon,
                                               const QString& text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton,
                                               QMessageBox::StandardButton escapeButton) {
    QMessageBox box(icon, ProgramTitle(), text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(defaultButton);
    }
    if (escapeButton != QMessageBox::NoButton) {
        box.setEscapeButton(escapeButton);
    }
    MakeRoomForTitle(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
