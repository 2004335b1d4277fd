#include "guide/JpegPicture.h"

#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// libjpeg's header expects size_t and FILE to be declared before it.
#include <jpeglib.h>

namespace dazeze::guide {
namespace {

// Larger than any picture we ship; a damaged header must not make us
// allocate gigabytes before the data runs out.
constexpr JDIMENSION kLargestSide = 8192;

// Filled by the C side; `pixels` comes from malloc and belongs to the caller.
struct RawRgb {
    int width = 0;
    int height = 0;
    unsigned char* pixels = nullptr;
};

struct JumpingErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOut(j_common_ptr info) {
    auto* errors = reinterpret_cast<JumpingErrors*>(info->err);
    std::longjmp(errors->jump, 1);
}

// A warning (level -1) means damaged data that libjpeg would paper over,
// such as a premature end of file: we take it as a failure. Trace messages
// (level 0 and up) are ignored.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0) JumpOut(info);
}

void Quiet(j_common_ptr) {}

// Everything between setjmp and a possible longjmp lives in plain C objects:
// no C++ object with a destructor may be skipped by the jump. The decoder
// state and the pixel pointer are reached through `info` and `out`, which
// are not locals of this frame, so their values survive the jump.
bool DecompressRgb(const unsigned char* data, unsigned long size, jpeg_decompress_struct* info,
                   JumpingErrors* errors, RawRgb* out) {
    info->err = jpeg_std_error(&errors->manager);
    errors->manager.error_exit = JumpOut;
    errors->manager.emit_message = OnMessage;
    errors->manager.output_message = Quiet;
    if (setjmp(errors->jump) != 0) {
        jpeg_destroy_decompress(info);
        std::free(out->pixels);
        out->pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, size);
    jpeg_read_header(info, TRUE);
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    if (info->output_width == 0 || info->output_height == 0 || info->output_width > kLargestSide ||
        info->output_height > kLargestSide || info->output_components != 3) {
        jpeg_destroy_decompress(info);
        return false;
    }
    const std::size_t stride = std::size_t{info->output_width} * 3;
    out->pixels = static_cast<unsigned char*>(std::malloc(stride * info->output_height));
    if (out->pixels == nullptr) {
        jpeg_destroy_decompress(info);
        return false;
    }
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = out->pixels + stride * info->output_scanline;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    out->width = static_cast<int>(info->output_width);
    out->height = static_cast<int>(info->output_height);
    jpeg_destroy_decompress(info);
    return true;
}

}  // namespace

std::optional<QImage> DecodeJpeg(const QByteArray& bytes) {
    if (bytes.isEmpty()) return std::nullopt;
    jpeg_decompress_struct info;
    JumpingErrors errors;
    std::memset(&info, 0, sizeof info);
    std::memset(&errors, 0, sizeof errors);
    RawRgb raw;
    const bool decoded = DecompressRgb(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                       static_cast<unsigned long>(bytes.size()), &info, &errors, &raw);
    if (!decoded) return std::nullopt;
    QImage image(raw.width, raw.height, QImage::Format_RGB888);
    const std::size_t stride = std::size_t(raw.width) * 3;
    for (int y = 0; y < raw.height; ++y) std::memcpy(image.scanLine(y), raw.pixels + stride * y, stride);
    std::free(raw.pixels);
    return image;
}

std::optional<QImage> LoadJpeg(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return DecodeJpeg(file.readAll());
}

}  // namespace dazeze::guide
