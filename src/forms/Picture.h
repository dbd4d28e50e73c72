// A picture control showing a JPEG held in memory, decoded with libjpeg and
// drawn unscaled from its top-left corner (whatever does not fit is cut off).
// The JPEG is decoded when the picture is first needed, so a picture on a tab
// not shown at start costs nothing before the window appears.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

namespace ventrolis {

// An empty image when the data is not a JPEG libjpeg can decode.
QImage DecodeJpeg(const QByteArray& data);

class TImage : public QWidget {
  Q_OBJECT
 public:
  explicit TImage(QWidget* parent = nullptr);
  void SetJpeg(const QByteArray& data);
  const QImage& Picture() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  mutable QByteArray jpeg_;
  mutable QImage picture_;
};

}  // namespace ventrolis
