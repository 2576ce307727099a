// A station's daily rainfall and the site's tables from any bytes: decoded as the program decodes a file,
// read as a series (refused with a message, or a series whose control rates rise to 100 %), and read as the
// surfaces and facilities tables of the 容积法.
#include "calc/sponge/annualcontrol.h"
#include "calc/sponge/dailyseries.h"
#include "calc/sponge/volumemethod.h"
#include "core/error.h"
#include "core/textencoding.h"
#include "fuzzcheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DecodedText decoded = decodeText(fuzzBytes(data, size));
    for (const bool acceptGaps : {false, true}) {
        try {
            DailyReading reading;
            reading.acceptGaps = acceptGaps;
            const ControlCurve curve = controlCurve(parseDailySeries(decoded.text, reading));
            static_cast<void>(designRainfall(curve, 75, Between::Linear));
            static_cast<void>(rateOfDepth(curve, 25.3, Between::Upper));
        } catch (const Error& error) {
            FUZZ_CHECK(!error.message().isEmpty(), QStringLiteral("a refusal without a message"));
        }
    }
    std::vector<SpongeSurface> surfaces;
    std::vector<SpongeFacility> facilities;
    try {
        surfaces = parseSurfaces(decoded.text);
    } catch (const Error& error) {
        FUZZ_CHECK(!error.message().isEmpty(), QStringLiteral("a refusal without a message"));
    }
    try {
        facilities = parseFacilities(decoded.text);
    } catch (const Error& error) {
        FUZZ_CHECK(!error.message().isEmpty(), QStringLiteral("a refusal without a message"));
    }
    try {
        static_cast<void>(volumeCheck(25.3, surfaces, facilities));
    } catch (const Error& error) {
        FUZZ_CHECK(!error.message().isEmpty(), QStringLiteral("a refusal without a message"));
    }
    return 0;
}
