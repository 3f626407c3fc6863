#include "core/jpegdamage.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSize>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <functional>

#include <jpeglib.h>
// After jpeglib.h, whose configuration says which of its messages exist.
#include <jerror.h>

#include "core/picturelimit.h"

namespace {

// The decoder's error manager: keeps the decoder's words for the first warning that tells of
// damage, or for the fatal error that ends the decoding.
struct DamageErrors
{
    jpeg_error_mgr manager; // first, as the decoder hands back its address
    std::jmp_buf end;
    const JOCTET *data = nullptr;
    size_t size = 0;
    char report[JMSG_LENGTH_MAX] = {};
    bool gaveUp = false;
};

DamageErrors *damageErrors(j_common_ptr info)
{
    return reinterpret_cast<DamageErrors *>(info->err);
}

// Whether the bytes the decoder skipped to reach the marker it just found, which lie right before
// its read position, are all zero: the padding some cameras and tools write before a marker. Any
// other byte there is coded data the decoder did not get to use.
bool skippedOnlyZeros(j_decompress_ptr info, const DamageErrors &errors)
{
    const JOCTET *at = info->src->next_input_byte;
    const JOCTET *end = errors.data + errors.size;
    const std::less_equal<const JOCTET *> notAfter;
    if (!notAfter(errors.data, at) || !notAfter(at, end))
        return false;
    const size_t skipped =
            std::min<size_t>(unsigned(info->err->msg_parm.i[0]), size_t(at - errors.data));
    return std::all_of(at - skipped, at, [](JOCTET byte) { return byte == 0; });
}

// Whether the warning the decoder gives tells that pixels' data is missing or wrong.
bool tellsOfDamage(j_decompress_ptr info, const DamageErrors &errors)
{
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
        return true;
    case JWRN_EXTRANEOUS_DATA:
        // Stray bytes among the headers, before any coded data, leave every pixel whole.
        return info->input_scan_number > 0 && !skippedOnlyZeros(info, errors);
    default:
        return false;
    }
}

[[noreturn]] void giveUp(j_common_ptr info)
{
    DamageErrors *errors = damageErrors(info);
    errors->gaveUp = true;
    info->err->format_message(info, errors->report);
    std::longjmp(errors->end, 1);
}

void noteMessage(j_common_ptr info, int level)
{
    DamageErrors *errors = damageErrors(info);
    // Levels from 0 up are traces; -1 is a warning. The decoding goes on after damage, as a
    // fatal error further on still matters.
    if (level < 0 && errors->report[0] == '\0' &&
        tellsOfDamage(reinterpret_cast<j_decompress_ptr>(info), *errors))
        info->err->format_message(info, errors->report);
}

// Decodes every scan at an eighth of the size: all the coded data is read, few pixels are made
// of it. A fatal error returns early, through the error manager's jump; no object with a
// destructor may live here, as the jump passes over the frames.
void readThrough(j_decompress_ptr info, DamageErrors *errors)
{
    if (setjmp(errors->end))
        return;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, errors->data, static_cast<unsigned long>(errors->size));
    jpeg_read_header(info, TRUE);
    if (exceedsPictureLimit(QSize(int(info->image_width), int(info->image_height))))
        return;
    info->scale_num = 1;
    info->scale_denom = 8;
    info->dct_method = JDCT_IFAST;
    info->do_fancy_upsampling = FALSE;
    info->do_block_smoothing = FALSE;
    jpeg_start_decompress(info);
    JSAMPARRAY row = info->mem->alloc_sarray(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                             info->output_width * info->output_components, 1);
    while (info->output_scanline < info->output_height)
        jpeg_read_scanlines(info, row, 1);
    jpeg_finish_decompress(info);
}

} // namespace

QString JpegDamage::report(const QByteArray &jpeg, bool *gaveUp)
{
    if (gaveUp)
        *gaveUp = false;
    if (!jpeg.startsWith("\xff\xd8"))
        return QString();
    DamageErrors errors;
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = giveUp;
    errors.manager.emit_message = noteMessage;
    errors.data = reinterpret_cast<const JOCTET *>(jpeg.constData());
    errors.size = size_t(jpeg.size());
    readThrough(&info, &errors);
    jpeg_destroy_decompress(&info);
    if (gaveUp)
        *gaveUp = errors.gaveUp;
    return QString::fromLatin1(errors.report);
}

QString JpegDamage::fileReport(const QString &path)
{
    // Only a regular file: opening a named pipe would wait for a writer.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.peek(2) != "\xff\xd8")
        return QString();
    return report(file.readAll());
}
