// The site server: media types, byte ranges, and nothing outside the site.
#include "host/static_server.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "tests/support/run_process.h"

namespace tunedock::host {
namespace {

class StaticServer : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_site / "media");
        std::ofstream(m_site / "index.html") << "<!DOCTYPE html><title>x</title>";
        std::ofstream(m_site / "media/song.mp3") << "0123456789abcdefghij";
        std::ofstream(m_secret / "secret.txt") << "do not serve";
        std::filesystem::create_directory_symlink(m_secret.Path(), m_site / "escape");
        std::promise<std::string> address;
        m_server = std::thread([this, &address] {
            std::string error;
            ServeFolder(
                {m_site.Path(), 0}, [&](const std::string& at) { address.set_value(at); }, error);
        });
        std::string url = address.get_future().get();
        m_port = std::stoi(url.substr(url.rfind(':') + 1));
    }
    void TearDown() override {
        StopServing();
        m_server.join();
    }
    httplib::Result Get(const std::string& path, const httplib::Headers& headers = {}) {
        httplib::Client client("127.0.0.1", m_port);
        return client.Get(path, headers);
    }

    testing::TemporaryFolder m_site;
    testing::TemporaryFolder m_secret;
    std::thread m_server;
    int m_port = 0;
};

TEST_F(StaticServer, AnswersWithTheMediaTypeOfEachFile) {
    auto page = Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    auto song = Get("/media/song.mp3");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->get_header_value("Content-Type"), "audio/mpeg");
    EXPECT_EQ(song->body, "0123456789abcdefghij");
    EXPECT_EQ(Get("/media/missing.mp3")->status, 404);
}

TEST_F(StaticServer, AnswersByteRangesForSeeking) {
    auto part = Get("/media/song.mp3", {{"Range", "bytes=10-14"}});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, "abcde");
    EXPECT_EQ(part->get_header_value("Content-Range"), "bytes 10-14/20");
}

TEST_F(StaticServer, RefusesPathsOutsideTheSite) {
    for (const char* path : {"/../secret.txt", "/media/../../secret.txt", "/%2e%2e/secret.txt", "/escape/secret.txt"}) {
        auto answer = Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 403) << path;
        EXPECT_EQ(answer->body.find("do not serve"), std::string::npos) << path;
    }
}

TEST_F(StaticServer, AnswersWithTheMediaTypesOfASite) {
    const std::pair<const char*, const char*> expected[] = {{"a.html", "text/html; charset=utf-8"},
                                                            {"a.js", "text/javascript; charset=utf-8"},
                                                            {"a.css", "text/css; charset=utf-8"},
                                                            {"a.MP3", "audio/mpeg"},
                                                            {"a.m4a", "audio/mp4"},
                                                            {"a.wav", "audio/wav"},
                                                            {"a.ogg", "audio/ogg"},
                                                            {"a.jpg", "image/jpeg"},
                                                            {"a.jpeg", "image/jpeg"},
                                                            {"a.png", "image/png"},
                                                            {"a.gif", "image/gif"},
                                                            {"a.svg", "image/svg+xml"}};
    for (auto [name, type] : expected) {
        std::ofstream(m_site / name) << "x";
        auto answer = Get(std::string("/") + name);
        ASSERT_TRUE(answer) << name;
        EXPECT_EQ(answer->get_header_value("Content-Type"), type) << name;
    }
}

}  // namespace
}  // namespace tunedock::host
