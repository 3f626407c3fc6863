#include "support/jpegvariants.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

struct EncoderErrors
{
    jpeg_error_mgr manager; // first, as the encoder hands back its address
    std::jmp_buf end;
};

[[noreturn]] void giveUp(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<EncoderErrors *>(info->err)->end, 1);
}

// One sequential scan of each of the three components.
const jpeg_scan_info scanPerComponent[] = {
        {1, {0, 0, 0, 0}, 0, 63, 0, 0},
        {1, {1, 0, 0, 0}, 0, 63, 0, 0},
        {1, {2, 0, 0, 0}, 0, 63, 0, 0},
};

// Writes the rows into the library's memory destination; false when the library gave up. No
// object with a destructor may live here, as the error's jump passes over the frame.
bool encode(jpeg_compress_struct *info, EncoderErrors *errors, const QImage &rgb,
            JpegVariants::Coding coding, int restartRows, unsigned char **out, unsigned long *size)
{
    if (setjmp(errors->end))
        return false;
    jpeg_create_compress(info);
    jpeg_mem_dest(info, out, size);
    info->image_width = JDIMENSION(rgb.width());
    info->image_height = JDIMENSION(rgb.height());
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, 90, TRUE);
    switch (coding) {
    case JpegVariants::Coding::Interleaved:
        break;
    case JpegVariants::Coding::ScanPerComponent:
        info->scan_info = scanPerComponent;
        info->num_scans = int(sizeof(scanPerComponent) / sizeof(*scanPerComponent));
        break;
    case JpegVariants::Coding::Progressive:
        jpeg_simple_progression(info);
        break;
    case JpegVariants::Coding::Arithmetic:
        info->arith_code = TRUE;
        break;
    }
    info->restart_in_rows = restartRows;
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        auto *row = const_cast<JSAMPLE *>(rgb.constScanLine(int(info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

bool isRestart(uchar marker)
{
    return (marker & 0xf8) == JPEG_RST0;
}

} // namespace

QByteArray JpegVariants::written(const QImage &image, Coding coding, int restartRows)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info;
    EncoderErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = giveUp;
    unsigned char *out = nullptr;
    unsigned long size = 0;
    const bool done = encode(&info, &errors, rgb, coding, restartRows, &out, &size);
    jpeg_destroy_compress(&info);
    const QByteArray file =
            done ? QByteArray(reinterpret_cast<const char *>(out), int(size)) : QByteArray();
    std::free(out);
    return file;
}

QByteArray JpegVariants::beforeRestarts(const QByteArray &jpeg, const QByteArray &bytes)
{
    // Restart markers stand only in coded data, where any other 0xff is followed by 0 or ends
    // the scan; header segments are passed by their length, as their bytes may look like one.
    QByteArray padded;
    int at = 2;
    padded.append(jpeg.left(at));
    while (at + 4 <= jpeg.size() && uchar(jpeg.at(at)) == 0xff) {
        const uchar marker = uchar(jpeg.at(at + 1));
        if (marker == JPEG_EOI)
            break;
        const int length = (uchar(jpeg.at(at + 2)) << 8) | uchar(jpeg.at(at + 3));
        padded.append(jpeg.mid(at, 2 + length));
        at += 2 + length;
        if (marker != 0xda)
            continue;
        for (; at + 1 < jpeg.size(); ++at) {
            const uchar next = uchar(jpeg.at(at + 1));
            if (uchar(jpeg.at(at)) == 0xff && next != 0 && next != 0xff) {
                if (!isRestart(next))
                    break;
                padded.append(bytes);
            }
            padded.append(jpeg.at(at));
        }
    }
    padded.append(jpeg.mid(at));
    return padded;
}

QByteArray JpegVariants::cutBeforeScan(const QByteArray &jpeg, int scan)
{
    int at = -1;
    for (int found = 0; found < scan; ++found) {
        at = jpeg.indexOf(QByteArray("\xff\xda", 2), at + 1);
        if (at < 0)
            return QByteArray();
    }
    return jpeg.left(at);
}
