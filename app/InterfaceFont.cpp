#include "app/InterfaceFont.h"

#include <QApplication>

#include "platform/Fonts.h"

void UseSimplifiedChineseInterfaceFont() {
    QApplication::setFont(WithSimplifiedChineseFallback(QApplication::font()));
}
