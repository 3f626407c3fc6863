#include "core/jpegdamage.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSize>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <functional>
#include <iterator>
#include <utility>

#include <jpeglib.h>
// After jpeglib.h, whose configuration says which of its messages exist.
#include <jerror.h>

#include "core/picturelimit.h"

namespace {

// The decoder's error manager: keeps the decoder's words for the first warning that tells of
// damage, or for the fatal error that ends the decoding, and follows the decoder's traces where
// they say what the warnings leave out.
struct DamageErrors
{
    jpeg_error_mgr manager; // first, as the decoder hands back its address
    std::jmp_buf end;
    const JOCTET *data = nullptr;
    size_t size = 0;
    // The zero bytes right before the restart markers passed since the decoder last told of
    // bytes it skipped: it counts the bytes left over before a restart marker that it met while
    // reading coded data, but tells of them only at the next marker it has to search for.
    size_t zerosBeforeMarkers = 0;
    // Where the bytes of the decoder's last count of skipped bytes end.
    const JOCTET *countedUpTo = nullptr;
    // A bit for each component that a sequential scan held.
    unsigned scannedComponents = 0;
    // The decoder's words for the end of the data, kept until it shows that data is missing.
    char dataEnded[JMSG_LENGTH_MAX] = {};
    char report[JMSG_LENGTH_MAX] = {};
    bool gaveUp = false;
};

DamageErrors *damageErrors(j_common_ptr info)
{
    return reinterpret_cast<DamageErrors *>(info->err);
}

// Whether the decoder reads in the data: past its end it reads an end marker of its own.
bool inData(const DamageErrors &errors, const JOCTET *at)
{
    const std::less_equal<const JOCTET *> notAfter;
    return notAfter(errors.data, at) && notAfter(at, errors.data + errors.size);
}

// How many zero bytes end right before the position: the padding some cameras and tools write
// before a marker. Any other byte left over there is coded data the decoder did not get to use.
size_t zerosBefore(const DamageErrors &errors, const JOCTET *at)
{
    const JOCTET *first = at;
    while (first != errors.data && first[-1] == 0)
        --first;
    return size_t(at - first);
}

// The zero bytes before the restart marker the decoder has just read, unless its last count of
// skipped bytes took them in already.
size_t zerosBeforeRestart(j_decompress_ptr info, const DamageErrors &errors)
{
    const JOCTET *after = info->src->next_input_byte;
    if (!inData(errors, after) || after - errors.data < 2 || (after[-1] & 0xf8) != JPEG_RST0 ||
        after[-2] != 0xff)
        return 0;
    // Fill bytes 0xff may lead the marker.
    const JOCTET *marker = after - 2;
    while (marker != errors.data && marker[-1] == 0xff)
        --marker;
    return marker == errors.countedUpTo ? 0 : zerosBefore(errors, marker);
}

// Whether the scans read so far gave every coefficient of every component to its last bit.
bool readEveryCoefficient(j_decompress_ptr info, const DamageErrors &errors)
{
    // The arithmetic decoder reads on past the end of its data without a word. The count of
    // components is checked only once the first scan starts.
    if (info->arith_code || info->num_components <= 0 || info->num_components > MAX_COMPONENTS)
        return false;
    if (!info->progressive_mode)
        return errors.scannedComponents == (1u << info->num_components) - 1;
    if (!info->coef_bits)
        return false;
    for (int component = 0; component < info->num_components; ++component) {
        const int *bits = info->coef_bits[component];
        if (std::any_of(bits, bits + DCTSIZE2, [](int bit) { return bit != 0; }))
            return false;
    }
    return true;
}

void noteTrace(j_decompress_ptr info, DamageErrors *errors)
{
    switch (info->err->msg_code) {
    case JTRC_SOS_PARAMS:
        for (int component = 0; component < info->comps_in_scan; ++component) {
            const int index = info->cur_comp_info[component]->component_index;
            if (index < MAX_COMPONENTS)
                errors->scannedComponents |= 1u << index;
        }
        break;
    case JTRC_RST:
        errors->zerosBeforeMarkers += zerosBeforeRestart(info, *errors);
        break;
    default:
        break;
    }
}

// Whether the warning the decoder gives tells that pixels' data is missing or wrong.
bool tellsOfDamage(j_decompress_ptr info, DamageErrors *errors)
{
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
        // The end marker alone holds no pixel. Data missing within a scan shows in a warning
        // further on, when the scan needs it; scans missing altogether show here.
        if (errors->dataEnded[0] == '\0')
            info->err->format_message(reinterpret_cast<j_common_ptr>(info), errors->dataEnded);
        return !readEveryCoefficient(info, *errors);
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
        return true;
    case JWRN_EXTRANEOUS_DATA: {
        // The skipped bytes lie right before the read position and before the restart markers
        // passed since the last count.
        const JOCTET *at = info->src->next_input_byte;
        size_t zeros = std::exchange(errors->zerosBeforeMarkers, 0);
        if (inData(*errors, at)) {
            zeros += zerosBefore(*errors, at);
            errors->countedUpTo = at;
        }
        // Stray bytes among the headers, before any coded data, leave every pixel whole.
        return info->input_scan_number > 0 && unsigned(info->err->msg_parm.i[0]) > zeros;
    }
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
    // The decoding goes on after damage, as a fatal error further on still matters.
    if (errors->report[0] != '\0')
        return;
    auto *decoder = reinterpret_cast<j_decompress_ptr>(info);
    // Levels from 0 up are traces; -1 is a warning.
    if (level >= 0) {
        noteTrace(decoder, errors);
    } else if (tellsOfDamage(decoder, errors)) {
        // Where the data ended early, that is the first damage.
        if (errors->dataEnded[0] != '\0')
            std::copy(std::begin(errors->dataEnded), std::end(errors->dataEnded), errors->report);
        else
            info->err->format_message(info, errors->report);
    }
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
