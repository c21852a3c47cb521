// Reading a generated icon map of 2 and 4 MB into a tree and walking it as
// the catalogue does, beside RapidJSON's DOM parse of the same UTF-16 text in
// the same run. The ratio of the two and the step from 2 to 4 MB are what the
// README reports.
//
// Both sides build some megabytes of tree per parse. By default glibc hands
// such memory back to the kernel after each parse, so that every parse pays
// for fresh pages, and how often it does so depends on which benchmark ran
// first. The program therefore tells glibc to keep freed memory, for both
// sides alike; --default-heap leaves glibc as it is, to see the cost with
// fresh pages.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <malloc.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "icons/markup_document.h"

namespace {

// {"icons":{"e000":{"name":"Icon number 0 &amp; more"},...}} of about megabytes * 2^20 characters.
std::u16string IconMap(std::size_t megabytes) {
    const std::size_t target = megabytes << 20;
    std::string text = "{\"icons\":{";
    for (unsigned code = 0; text.size() < target; ++code) {
        char digits[16];
        char* end = std::to_chars(digits, digits + sizeof digits, code, 16).ptr;
        std::string hex(digits, end);
        if (code) text += ',';
        text.append("\"")
            .append(hex)
            .append("\":{\"name\":\"Icon number ")
            .append(hex)
            .append(code % 8 ? "\"}" : " &amp; more\"}");
    }
    text += "}}";
    return std::u16string(text.begin(), text.end());
}

const std::u16string& Map(std::size_t megabytes) {
    static std::vector<std::u16string> maps(8);
    if (maps[megabytes].empty()) maps[megabytes] = IconMap(megabytes);
    return maps[megabytes];
}

std::size_t WalkEntries(tunedock::CMarkupDocument& document) {
    std::size_t characters = 0;
    tunedock::CMarkupNode* root = &document.Root();
    for (auto* top = document.GetFirstChild(root); top; top = document.GetNextChild(root))
        for (auto* glyph = document.GetFirstChild(top); glyph; glyph = document.GetNextChild(top))
            for (auto* member = document.GetFirstChild(glyph); member; member = document.GetNextChild(glyph))
                characters += member->GetValue().size() + glyph->Name().size();
    return characters;
}

void BM_ParseJsonAndWalk(benchmark::State& state) {
    const std::u16string& text = Map(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        tunedock::CMarkupDocument document;
        if (document.ParseJson(text) != tunedock::kJsonOk) state.SkipWithError("the map did not parse");
        benchmark::DoNotOptimize(WalkEntries(document));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * sizeof(char16_t)));
}

void BM_RapidJsonDomParse(benchmark::State& state) {
    const std::u16string& text = Map(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        rapidjson::GenericDocument<rapidjson::UTF16<char16_t>> document;
        document.Parse(text.c_str());
        if (document.HasParseError()) state.SkipWithError("the map did not parse");
        benchmark::DoNotOptimize(document.MemberCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * sizeof(char16_t)));
}

}  // namespace

BENCHMARK(BM_RapidJsonDomParse)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseJsonAndWalk)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJsonDomParse)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseJsonAndWalk)->Arg(4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bool defaultHeap = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--default-heap") != 0) continue;
        defaultHeap = true;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        break;
    }
    if (!defaultHeap) {
        mallopt(M_MMAP_THRESHOLD, 256 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
