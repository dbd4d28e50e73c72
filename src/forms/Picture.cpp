/*
 * JPEG bytes in memory become an RGB image through libjpeg, whose fatal errors come back by
 * longjmp and end as an empty image. The widget holds the bytes until its picture is first asked
 * for, by painting or by a caller, then keeps the decoded image instead.
 */
#include "forms/Picture.h"

#include <jpeglib.h>

#include <QPainter>
#include <csetjmp>
#include <cstdio>

namespace ventrolis {

namespace {

struct JpegError {
  // Must stay the first member: OnJpegError casts the manager's address back to the whole struct.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg's default handler would end the process, and this callback must not return.
[[noreturn]] void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

void IgnoreJpegMessage(j_common_ptr) {}

// Kept free of C++ objects with destructors: libjpeg leaves by longjmp.
bool DecodeInto(const QByteArray& data, jpeg_decompress_struct& info, JpegError& error, QImage& image) {
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  error.manager.output_message = IgnoreJpegMessage;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
               static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  // Gives three bytes per pixel, matching Format_RGB888; grey sources are expanded.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
  while (info.output_scanline < info.output_height) {
    // Asked for row by row because QImage pads its lines to four bytes: 5 pixels take 15 bytes in
    // a line of 16.
    JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& data) {
  if (data.isEmpty()) return {};
  jpeg_decompress_struct info{};
  JpegError error{};
  QImage image;
  if (!DecodeInto(data, info, error, image)) return {};
  return image;
}

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetJpeg(const QByteArray& data) {
  jpeg_ = data;
  picture_ = QImage();
  update();
}

const QImage& TImage::Picture() const {
  if (picture_.isNull() && !jpeg_.isEmpty()) {
    picture_ = DecodeJpeg(jpeg_);
    // Dropped even when decoding failed, so bad data is not decoded again at each repaint.
    jpeg_.clear();
  }
  return picture_;
}

void TImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), Picture());
}

}  // namespace ventrolis
