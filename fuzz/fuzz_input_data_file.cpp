// The input-data file reader on arbitrary bytes: it never crashes or hangs, never yields a
// non-finite value, and whatever it accepts is written and read back as the same values.
#include "formulas/input_data_file.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int count : {1, 13, 21}) {
        const auto parsed = zvk::parseDatFile(bytes, count);
        const auto* values = std::get_if<std::vector<double>>(&parsed);
        if (!values) {
            if (std::get<zvk::DatReadError>(parsed).line < 1)
                std::abort();
            continue;
        }
        if (values->size() != size_t(count))
            std::abort();
        for (double v : *values)
            if (!std::isfinite(v))
                std::abort();
        const auto again = zvk::parseDatFile(zvk::formatDatFile(*values), count);
        const auto* same = std::get_if<std::vector<double>>(&again);
        if (!same || *same != *values)
            std::abort();
    }
    return 0;
}
