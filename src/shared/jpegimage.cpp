#include "jpegimage.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace {

// Pictures larger than this are refused before any memory is taken for them:
// a forged header must not make the game allocate gigabytes.
constexpr qint64 MaxPixels = 64LL * 1024 * 1024;

// libjpeg's error manager extended with the jump target and the message of
// the failure. libjpeg's default error_exit calls exit(); ours jumps back.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings are silent, except those that mean the picture lacks data: libjpeg
// would fill the missing rows with grey and report success.
void emitMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    const int code = cinfo->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE)
        errorExit(cinfo);
    cinfo->err->num_warnings++;
}

void outputMessage(j_common_ptr) {}

// The byte order of QImage::Format_RGB32 (0xffRRGGBB as a 32-bit word), so
// libjpeg writes straight into the image's rows; the alpha byte comes as 0xFF.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE NativeRgb32 = JCS_EXT_BGRA;
#else
constexpr J_COLOR_SPACE NativeRgb32 = JCS_EXT_ARGB;
#endif

// Adobe's CMYK JPEGs store inverted ink values; plain ones do not.
QRgb cmykToRgb(const JSAMPLE *p, bool inverted)
{
    int c = p[0], m = p[1], y = p[2], k = p[3];
    if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
    }
    return qRgb(c * k / 255, m * k / 255, y * k / 255);
}

// Runs the decoder proper. Kept apart so that nothing with a destructor lives
// in the frame that setjmp returns to a second time: after a longjmp only
// *out (memory, not a register) and the error text are read.
bool decode(jpeg_decompress_struct *cinfo, ErrorManager *err, const QByteArray *data, QImage *out)
{
    if (setjmp(err->jump)) {
        jpeg_destroy_decompress(cinfo);
        *out = QImage();
        return false;
    }

    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char *>(data->constData()),
                 static_cast<unsigned long>(data->size()));
    jpeg_read_header(cinfo, TRUE);

    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    cinfo->out_color_space = cmyk ? JCS_CMYK : NativeRgb32;
    jpeg_start_decompress(cinfo);

    const qint64 w = cinfo->output_width, h = cinfo->output_height;
    if (w * h > MaxPixels) {
        std::snprintf(err->message, sizeof err->message, "Picture too large (%lld x %lld)",
                      static_cast<long long>(w), static_cast<long long>(h));
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    *out = QImage(int(w), int(h), QImage::Format_RGB32);
    if (out->isNull()) {
        std::snprintf(err->message, sizeof err->message, "Out of memory for the picture");
        jpeg_destroy_decompress(cinfo);
        return false;
    }

    if (cmyk) {
        // From libjpeg's own pool: a C++ buffer here would be skipped, not
        // destroyed, by the jump back on a damaged file.
        JSAMPROW row = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                   JDIMENSION(w) * 4, 1)[0];
        const bool inverted = cinfo->saw_Adobe_marker;
        while (cinfo->output_scanline < cinfo->output_height) {
            const int y = int(cinfo->output_scanline);
            jpeg_read_scanlines(cinfo, &row, 1);
            auto *dst = reinterpret_cast<QRgb *>(out->scanLine(y));
            for (int x = 0; x < int(w); ++x)
                dst[x] = cmykToRgb(row + 4 * x, inverted);
        }
    } else {
        while (cinfo->output_scanline < cinfo->output_height) {
            JSAMPROW row = out->scanLine(int(cinfo->output_scanline));
            jpeg_read_scanlines(cinfo, &row, 1);
        }
    }

    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return true;
}

} // namespace

QImage decodeJpeg(const QByteArray &data, QString *error)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    std::memset(&cinfo, 0, sizeof cinfo);
    std::memset(&err, 0, sizeof err);
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = errorExit;
    err.base.emit_message = emitMessage;
    err.base.output_message = outputMessage;

    QImage image;
    if (data.isEmpty()) {
        if (error)
            *error = QStringLiteral("Empty JPEG data");
        return image;
    }
    if (!decode(&cinfo, &err, &data, &image)) {
        if (error)
            *error = QString::fromLocal8Bit(err.message);
        return QImage();
    }
    if (error)
        error->clear();
    return image;
}
