#include "app/file_dialog/PicturePreviewPane.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// How long the selection must rest before its file is read.
constexpr int kSettleMs = 60;

} // namespace

PicturePreviewPane::PicturePreviewPane(PreviewLoader load, QWidget* parent)
    : QFrame(parent), load_(std::move(load)) {
    setObjectName(u"PicturePreview"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 0, 0);
    auto* title = new QLabel(u"预览"_s, this);
    picture_ = new QLabel(this);
    picture_->setObjectName(u"PreviewPicture"_s);
    picture_->setFixedSize(kPictureRoom + QSize(2, 2));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameShape(QFrame::StyledPanel);
    caption_ = new QLabel(this);
    caption_->setObjectName(u"PreviewCaption"_s);
    caption_->setWordWrap(true);
    caption_->setFixedWidth(picture_->width());
    caption_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    caption_->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
    layout->addWidget(picture_);
    layout->addWidget(caption_);
    layout->addStretch(1);

    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { Show(pending_); });
}

void PicturePreviewPane::ShowSoon(const QString& path) {
    pending_ = path;
    settle_.start();
}

void PicturePreviewPane::Show(const QString& path) {
    settle_.stop();
    shown_ = path;
    picture_->clear();
    caption_->clear();
    if (path.isEmpty() || !QFileInfo(path).isFile() || !load_) {
        shown_.clear();
        return;
    }
    // Read at the screen's own pixels, so that it is sharp there.
    const double ratio = devicePixelRatioF();
    const FilePreview preview = load_(path, kPictureRoom * ratio);
    if (!preview.picture.isNull()) {
        QPixmap shown = QPixmap::fromImage(preview.picture);
        shown.setDevicePixelRatio(ratio);
        picture_->setPixmap(shown);
    }
    caption_->setText(preview.caption);
}
