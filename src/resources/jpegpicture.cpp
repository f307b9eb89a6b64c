/*
 * Decodes JPEG bytes into an RGB888 QImage with libjpeg and returns a null image when decoding
 * fails. A fatal libjpeg error becomes a longjmp back to the setjmp in decodeJpeg, which destroys
 * the decoder, and libjpeg's messages are silenced.
 */
#include "jpegpicture.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void onError(j_common_ptr info) {
    // ErrorManager begins with its jpeg_error_mgr, so the error pointer libjpeg holds can be cast
    // back to reach jump.
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void quiet(j_common_ptr, int) {}

} // namespace

QImage decodeJpeg(const QByteArray& data) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = quiet;
    QImage image;
    // setjmp runs before any libjpeg call that can fail, so every later fatal error returns here
    // with the decoder destroyed.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return QImage();
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return QImage();
    }
    // Asking for RGB output makes each scanline three bytes per pixel, which matches the
    // Format_RGB888 rows it is written into.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}
