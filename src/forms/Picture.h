// A picture control showing a JPEG held in memory, decoded with libjpeg and
// drawn unscaled from its top-left corner (whatever does not fit is cut off).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

// An empty image when the data is not a JPEG libjpeg can decode.
QImage DecodeJpeg(const QByteArray& data);

class TImage : public QWidget {
  Q_OBJECT
 public:
  explicit TImage(QWidget* parent = nullptr);
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};
