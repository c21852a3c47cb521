/*
 * Builds the peaks file in memory, a fixed header followed by the analysis's peak bytes unchanged,
 * and derives its name by appending a suffix. Nothing is written to disk here.
 */
#include "analysis/peaks_file.h"

#include <algorithm>

namespace tunedock::analysis {

std::vector<std::uint8_t> PeaksFileBytes(const TrackAnalysis& analysis) {
    // The count has two header bytes and the negated floor one, so a constant that outgrows them
    // stops the build instead of being cut short.
    static_assert(kPeakCount <= 0xFFFF && -kPeakFloorDb > 0 && -kPeakFloorDb <= 255);
    // The low byte of the count goes first: 1024 is stored as 0, 4.
    const std::uint8_t header[kPeaksFileHeaderBytes] = {'T',
                                                        'D',
                                                        'P',
                                                        'K',
                                                        1,
                                                        static_cast<std::uint8_t>(-kPeakFloorDb),
                                                        static_cast<std::uint8_t>(kPeakCount & 0xFF),
                                                        static_cast<std::uint8_t>(kPeakCount >> 8)};
    std::vector<std::uint8_t> bytes(kPeaksFileBytes);
    std::copy(std::begin(header), std::end(header), bytes.begin());
    std::copy(analysis.peaks.begin(), analysis.peaks.end(), bytes.begin() + kPeaksFileHeaderBytes);
    return bytes;
}

std::string PeaksFileName(std::string_view mediaFileName) {
    return std::string(mediaFileName) + std::string(kPeaksFileSuffix);
}

}  // namespace tunedock::analysis
