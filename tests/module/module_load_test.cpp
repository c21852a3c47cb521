// Loads the built libtunedock.so by path, as a host does: dlopen, the five
// exports by name, objects made and used only through the public header.
#include <tunedock/extension.h>

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture for each test, so the module is opened and resolved anew each time.
// Objects from m_create go back through m_delete inside the test body, before TearDown closes the
// handle.
class ModuleLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept mapped after dlclose, as the host keeps it: Qt state outlives unloading.
        m_handle = dlopen(TUNEDOCK_MODULE_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        // A fatal failure leaves SetUp at once and skips the test body, so no lookup runs on a
        // null handle. TearDown still runs, which is why it checks the handle.
        ASSERT_NE(m_handle, nullptr) << dlerror();
        m_bitmap = Resolve<GetToolbarBitmapFn>("GetToolbarBitmap");
        m_text = Resolve<GetToolbarTextFn>("GetToolbarText");
        m_description = Resolve<GetDescriptionFn>("GetDescription");
        m_create = Resolve<CreateExtensionObjectFn>("CreateExtensionObject");
        m_delete = Resolve<DeleteExtensionObjectFn>("DeleteExtensionObject");
    }
    void TearDown() override {
        if (m_handle) dlclose(m_handle);
    }
    // Gives the untyped address from dlsym the caller's function type; the compiler cannot check
    // that name and type belong together. A missing export is a non-fatal failure, so one run
    // lists all missing names.
    template <typename Function>
    Function Resolve(const char* name) {
        auto function = reinterpret_cast<Function>(dlsym(m_handle, name));
        EXPECT_NE(function, nullptr) << name;
        return function;
    }

    void* m_handle = nullptr;
    GetToolbarBitmapFn m_bitmap = nullptr;
    GetToolbarTextFn m_text = nullptr;
    GetDescriptionFn m_description = nullptr;
    CreateExtensionObjectFn m_create = nullptr;
    DeleteExtensionObjectFn m_delete = nullptr;
};

TEST_F(ModuleLoad, ToolbarTextFollowsTheBoundedCopyRule) {
    struct Case {
        unsigned size;
        int answer;
        std::u16string written;
    };
    // The answer is the smaller of the buffer size and the text length of 8, and the terminator
    // takes one place of the buffer. Size 9 holds all eight characters; size 8 also answers 8 but
    // holds seven, so an answer equal to the size means the text was cut.
    const Case cases[] = {{100, 8, u"Tunedock"}, {9, 8, u"Tunedock"}, {8, 8, u"Tunedoc"}, {5, 5, u"Tune"}, {1, 1, u""}};
    for (const Case& c : cases) {
        // Filled with marks, so a missing terminator would show as trailing # characters in the
        // comparison.
        std::u16string buffer(128, u'#');
        EXPECT_EQ(m_text(buffer.data(), c.size), c.answer) << c.size;
        EXPECT_EQ(std::u16string(buffer.c_str()), c.written) << c.size;
    }
    char16_t untouched[2] = {u'#', u'#'};
    EXPECT_EQ(m_text(untouched, 0), 0);
    EXPECT_EQ(untouched[0], u'#') << "a buffer of 0 is not written";
}

TEST_F(ModuleLoad, DescriptionIsWholeWhenItFits) {
    const std::u16string expected =
        u"Tunedock is a modern, responsive audio player with a fixed bottom bar, slide-up searchable playlist, "
        u"customizable controls, and icons.";
    std::u16string buffer(512, u'\0');
    EXPECT_EQ(m_description(buffer.data(), 512), static_cast<int>(expected.size()));
    EXPECT_EQ(std::u16string(buffer.c_str()), expected);
}

TEST_F(ModuleLoad, ToolbarBitmapIsOwnedByTheCaller) {
    ToolbarBitmap* bitmap = m_bitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 16);
    EXPECT_EQ(bitmap->height, 16);
    EXPECT_EQ(bitmap->bitsPerPixel, 24);
    // 16 pixels of 24 bits make 48 bytes, already a multiple of four, so the row needs no padding.
    EXPECT_EQ(bitmap->rowBytes, 48);
    EXPECT_EQ(bitmap->paletteSize, 0u);
    EXPECT_EQ(bitmap->pixels[0], 192);
    FreeToolbarBitmap(bitmap);
}

TEST_F(ModuleLoad, SlotsAnswerThroughTheHeadersClass) {
    CArdvaneExtension* player = m_create();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetVersion(), 11);
    EXPECT_EQ(player->UseDIV(), 0);
    EXPECT_EQ(player->IncludePngFix(), 0);
    EXPECT_EQ(player->GetURLCount(), 0);
    EXPECT_EQ(player->GetDisplayMode(), 3);
    EXPECT_EQ(player->GetAssetCount(), 15) << "audio, covers and peaks of five tracks";
    int width = 0, height = 0;
    player->GetMinimumSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 120);
    EXPECT_EQ(player->GetURL(-3), u"");
    player->SetID(5);
    RECT bounds{0, 0, 800, 120};
    player->Move(&bounds);
    player->LoadBreakpointData(768, 0);
    player->SetFontLibraryFolder(nullptr, nullptr);

    CArchive store;
    player->Serialize(store);
    EXPECT_EQ(store.Bytes()[4], 5) << "the id was stored";
    m_delete(player);
    m_delete(nullptr);
}

TEST_F(ModuleLoad, EndOfFileReachesTheHostAsTheHeadersException) {
    CArdvaneExtension* player = m_create();
    // Five bytes end the input at the offset where the stored id begins, so Serialize runs out
    // while loading.
    const std::uint8_t cut[] = {0x64, 0x00, 0x00, 0x00, 0x01};
    CArchive load(cut, sizeof cut);
    EXPECT_THROW(player->Serialize(load), CArchiveException);
    m_delete(player);
}

TEST_F(ModuleLoad, ExportsOnlyTheContract) {
    // Inner helpers of the module stay hidden.
    EXPECT_EQ(dlsym(m_handle, "_ZN8tunedock11FormatHex4Ej"), nullptr);
    EXPECT_EQ(dlsym(m_handle, "_ZN8tunedock9ParseCIntESt17basic_string_viewIDsSt11char_traitsIDsEE"), nullptr);
    // The counterpart to the two null lookups: an exported mangled name does resolve, so a null
    // there is not just a lookup that finds nothing.
    EXPECT_NE(dlsym(m_handle, "_ZN17CArdvaneExtension11SetDefaultsEv"), nullptr) << "the class is exported";
}

}  // namespace
