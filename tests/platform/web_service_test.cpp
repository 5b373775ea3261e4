// The web service against a loopback server and a folder: answers, failures, limits, redirects,
// pictures, reachability; and the rules for addresses that come from a document.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "LoopbackServer.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/services/WebAddress.h"
#include "platform/services/WebService.h"

namespace tb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Drives a WebService with real requests to a loopback server and to files in the temporary
// folder, then checks the address rules as plain function calls. A test starts a request with
// GetText or GetPicture, and Finish calls Poll from the test thread until the request reports
// done. The limits here are small so that failures come quickly: the 400 ms time-out meets a
// handler that sleeps 1200 ms, and the 1000-byte text limit meets a body of 5000. Served joins the
// server's fixed answers to a service under these limits.
WebLimits Quick() {
    WebLimits l;
    l.connectTimeout = 500ms;
    l.textTimeout = 400ms;
    l.pictureTimeout = 400ms;
    l.textBytes = 1000;
    l.pictureBytes = 100000;
    return l;
}

// Polls until the request is done (a few seconds at most).
void Finish(WebService& web, const WebRequestPtr& r) {
    // Each round sleeps at least 1 ms, so the wait gives up after four seconds or a little more,
    // well past the 400 ms time-outs. Returning does not prove the request is done, so callers
    // still check its state.
    for (int i = 0; i < 4000 && !r->isDone(); ++i) {
        web.Poll();
        std::this_thread::sleep_for(1ms);
    }
}

// Gets encoded bytes by letting WritePng write a temporary file and reading it back. Every channel
// is 200, which the batch test looks for in the decoded pixels; 4 by 3 takes 48 bytes before
// encoding. The name differs by process, not by call, so calls within one process must not
// overlap.
std::string Png(int w, int h) {
    const fs::path p = fs::temp_directory_path() / ("tb-web-" + std::to_string(::getpid()) + ".png");
    std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4), 200);
    WritePng(p.string(), rgba, w, h);
    std::ifstream in(p, std::ios::binary);
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(p);
    return bytes;
}

// The service is declared after the server, so it is destroyed first, while the server object
// still exists.
struct Served {
    tbtest::LoopbackServer http;
    WebService web{Quick()};
    // httplib runs handlers on its own threads, so the test thread may replace the bytes while an
    // answer is being made. Both sides take this lock.
    std::mutex changingLock;
    std::string changing;  // what /changing.png answers
    Served() {
        http.server.Get("/changing.png", [this](const httplib::Request&, httplib::Response& r) {
            std::lock_guard lock(changingLock);
            r.set_content(changing, "image/png");
        });
        http.server.Get("/doc.xml", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<GameData/>", "text/xml");
        });
        http.server.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
            std::this_thread::sleep_for(1200ms);
            r.set_content("late", "text/plain");
        });
        http.server.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(5000, 'x'), "text/plain");
        });
        http.server.Get("/cut", [](const httplib::Request&, httplib::Response& r) {
            // Says 500 bytes, sends 10 and hangs up.
            r.set_content_provider(500, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                // Returning false makes httplib abandon the answer. With true it would call again
                // for the remaining 490 bytes.
                sink.write("0123456789", 10);
                return false;
            });
        });
        http.server.Get("/to-file", [](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("file:///etc/passwd");
        });
        http.server.Get("/to-doc",
                        [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/doc.xml"); });
        http.server.Get("/pic.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(Png(4, 3), "image/png");
        });
        // The server starts last, when all its routes are in place.
        http.Start();
    }
    // The path comes without a leading slash because base() already ends with one. The call
    // returns once Finish has stopped waiting.
    WebRequestPtr Text(const std::string& path) {
        auto r = web.GetText(http.base() + path);
        Finish(web, r);
        return r;
    }
};

TEST(WebService, AnswersErrorsAndLimits) {
    Served s;
    auto ok = s.Text("doc.xml");
    ASSERT_TRUE(ok->isDone());
    EXPECT_FALSE(ok->failed()) << ok->error();
    EXPECT_EQ(ok->text(), "<GameData/>");
    EXPECT_EQ(ok->status(), 200);

    // An answer with an error status is a protocol error and keeps its status. The network errors
    // below are the cases where no acceptable answer came at all.
    auto missing = s.Text("nothing-here");
    EXPECT_TRUE(missing->isProtocolError());
    EXPECT_FALSE(missing->isNetworkError());
    EXPECT_EQ(missing->status(), 404);

    // These must all end alike: done, a network error, a message and no text. For "cut" this means
    // that the ten bytes which did arrive are not handed out as if they were the body.
    struct Case {
        const char* path;
        const char* why;
    } failures[] = {
        {"slow", "answer slower than the time-out"},
        {"big", "body over the size limit"},
        {"cut", "body cut short"},
        {"to-file", "redirect to a file"},
    };
    for (const Case& c : failures) {
        auto r = s.Text(c.path);
        ASSERT_TRUE(r->isDone()) << c.why;
        EXPECT_TRUE(r->isNetworkError()) << c.why;
        EXPECT_FALSE(r->error().empty()) << c.why;
        EXPECT_TRUE(r->text().empty()) << c.why;
    }
    // The message names the limit in force, here the 1000 bytes set in Quick, and not the size of
    // the body.
    EXPECT_NE(s.Text("big")->error().find("larger than 1000 bytes"), std::string::npos);

    // A redirect that stays on http is followed, and the caller sees the final body.
    auto followed = s.Text("to-doc");
    EXPECT_FALSE(followed->failed()) << followed->error();
    EXPECT_EQ(followed->text(), "<GameData/>");
}

TEST(WebService, PicturesAreDecodedAndAnythingElseIsAnError) {
    Served s;
    auto pic = s.web.GetPicture(s.http.base() + "pic.png");
    Finish(s.web, pic);
    ASSERT_FALSE(pic->failed()) << pic->error();
    ASSERT_NE(pic->texture(), nullptr);
    EXPECT_EQ(pic->texture()->width(), 4);
    EXPECT_EQ(pic->texture()->height(), 3);

    // The server answers this with status 200, but XML cannot be decoded as a picture. The request
    // therefore fails as a network error and has no texture.
    auto text = s.web.GetPicture(s.http.base() + "doc.xml");
    Finish(s.web, text);
    EXPECT_TRUE(text->isNetworkError());
    EXPECT_EQ(text->texture(), nullptr);
}

TEST(WebService, APictureFetchedAgainIsDecodedAgainOnlyWhenItsBytesChanged) {
    Served s;
    auto serve = [&s](std::string bytes) {
        std::lock_guard lock(s.changingLock);
        s.changing = std::move(bytes);
    };
    serve(Png(4, 3));
    auto fetch = [&s] {
        auto r = s.web.GetPicture(s.http.base() + "changing.png");
        Finish(s.web, r);
        EXPECT_FALSE(r->failed()) << r->error();
        return r->texture();
    };
    const auto first = fetch();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fetch(), first);  // the same bytes: the picture already decoded
    serve(Png(2, 5));           // the publisher changed the picture
    const auto changed = fetch();
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(changed, first);
    EXPECT_EQ(changed->width(), 2);
    EXPECT_EQ(changed->height(), 5);
    serve(Png(4, 3));
    // These are the first picture's bytes again, after a different picture in between. The very
    // same texture is expected, so comparing only with the latest answer would not be enough.
    EXPECT_EQ(fetch(), first);
}

// Pictures that arrive together (files answer at once): each request gets its own picture, a
// broken one fails alone, and the same bytes twice share one picture.
TEST(WebService, PicturesArrivingTogetherEachGetTheirOwnPicture) {
    const fs::path dir = fs::temp_directory_path() / ("tb-web-batch-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto put = [&dir](const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return "file://" + (dir / name).string();
    };
    struct Case {
        std::string url;
        int w, h;  // 0: not a picture
    };
    // a.png and a-again.png, at positions 0 and 4, have equal bytes under different names. The
    // broken file sits in the middle, so a picture handed to the wrong neighbour would show up as
    // a wrong size.
    const std::vector<Case> cases = {{put("a.png", Png(4, 3)), 4, 3},
                                     {put("b.png", Png(2, 5)), 2, 5},
                                     {put("broken.png", "not a picture at all"), 0, 0},
                                     {put("c.png", Png(6, 1)), 6, 1},
                                     {put("a-again.png", Png(4, 3)), 4, 3},
                                     {put("d.png", Png(3, 2)), 3, 2},
                                     {put("e.png", Png(1, 7)), 1, 7}};
    WebService web(Quick());
    std::vector<WebRequestPtr> requests;
    // All requests are started before the first Poll, so that they are under way together. Waiting
    // for one of them also moves the others on.
    for (const Case& c : cases) requests.push_back(web.GetPicture(c.url));
    for (const WebRequestPtr& r : requests) Finish(web, r);
    for (size_t i = 0; i < cases.size(); ++i) {
        const WebRequestPtr& r = requests[i];
        if (cases[i].w == 0) {
            EXPECT_TRUE(r->isNetworkError()) << cases[i].url;
            EXPECT_EQ(r->texture(), nullptr);
            continue;
        }
        ASSERT_FALSE(r->failed()) << cases[i].url << ": " << r->error();
        ASSERT_NE(r->texture(), nullptr);
        EXPECT_EQ(r->texture()->width(), cases[i].w) << cases[i].url;
        EXPECT_EQ(r->texture()->height(), cases[i].h) << cases[i].url;
        EXPECT_EQ(r->texture()->pixels()[0], 200) << cases[i].url;
    }
    // Sharing goes by content: the two addresses differ, only the bytes are the same.
    EXPECT_EQ(requests[4]->texture(), requests[0]->texture());
    fs::remove_all(dir);
}

TEST(WebService, RefusesOtherSchemesAndEverythingWhenOffline) {
    WebService web(Quick());
    for (const char* url : {"ftp://127.0.0.1/x", "gopher://127.0.0.1/", "dict://x/", "/etc/passwd", ""}) {
        // No Poll follows, so a refused address has to be answered within GetText itself. The bare
        // path and the empty address count as refused too.
        auto r = web.GetText(url);
        EXPECT_TRUE(r->isDone() && r->isNetworkError()) << url;
    }
    const fs::path dir = fs::temp_directory_path() / ("tb-web-file-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "a.xml") << "<games/>";
    const std::string base = web::FileAddress(dir.string());
    auto file = web.GetText(base + "a.xml");
    Finish(web, file);
    EXPECT_FALSE(file->failed()) << file->error();
    EXPECT_EQ(file->text(), "<games/>");
    auto absent = web.GetText(base + "b.xml");
    Finish(web, absent);
    EXPECT_TRUE(absent->isNetworkError());

    // Offline also covers files: a.xml was read a moment ago and is now refused at once, again
    // without a Poll.
    web.SetOffline(true);
    auto off = web.GetText(base + "a.xml");
    EXPECT_TRUE(off->isDone() && off->isNetworkError());
    fs::remove_all(dir);
}

TEST(WebService, ReachabilityFollowsTheTarget) {
    tbtest::LoopbackServer http;
    http.Start();
    auto now = std::chrono::steady_clock::now();
    WebService web(Quick());
    // The service reads time from a variable the test moves by hand. It is captured by reference,
    // and being declared before the service it outlives it.
    web.SetClock([&] { return now; });

    // A file target counts as known and reachable straight away, with no Poll.
    web.SetReachabilityTarget("file:///some/folder/");
    EXPECT_TRUE(web.reachabilityKnown());
    EXPECT_TRUE(web.IsReachable());

    web.SetReachabilityTarget(http.base());
    // A new target drops the old answer. Until a probe has finished, the state is unknown and
    // reads as not reachable.
    EXPECT_FALSE(web.reachabilityKnown());
    EXPECT_FALSE(web.IsReachable());
    for (int i = 0; i < 2000 && !web.reachabilityKnown(); ++i) {
        web.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(web.IsReachable());
    now += 31s;  // no connection for longer than the reachable span (and the next probe not done)
    EXPECT_FALSE(web.IsReachable());

    web.SetOffline(true);
    EXPECT_FALSE(web.IsReachable());
    web.SetOffline(false);

    // A port nobody listens on.
    const std::string closed = "http://127.0.0.1:" + std::to_string(http.port()) + "/";
    // The address above is built while the server still runs; stopping it afterwards leaves a port
    // that was valid but now has no listener.
    http.server.stop();
    web.SetReachabilityTarget(closed);
    for (int i = 0; i < 2000 && !web.reachabilityKnown(); ++i) {
        web.Poll();
        std::this_thread::sleep_for(1ms);
    }
    // A failed probe is an answer as well: known and not reachable, unlike the unknown state right
    // after a change of target.
    EXPECT_TRUE(web.reachabilityKnown());
    EXPECT_FALSE(web.IsReachable());
}

TEST(WebAddress, ADocumentNamesOnlyHttpOrFilesInsideItsStorage) {
    const std::string folder = "file:///srv/pub/";
    const std::string http = "https://cdn.example/pub/";
    // Each row resolves an address against one of the two storages. Relative names are appended to
    // the base, and full http addresses pass unchanged. A file address must lie inside a file
    // storage, and encoded dots such as %2e%2e are refused just like plain ones.
    struct Case {
        const char* address;
        const std::string* base;
        const char* expected;  // nullptr: refused
    } cases[] = {
        {"https://cdn.example/a.png", &folder, "https://cdn.example/a.png"},
        {"http://cdn.example/a.png", &http, "http://cdn.example/a.png"},
        {"Promotion/menu.png", &folder, "file:///srv/pub/Promotion/menu.png"},
        {"Promotion/menu.png", &http, "https://cdn.example/pub/Promotion/menu.png"},
        {"file:///srv/pub/MoreGames/a.png", &folder, "file:///srv/pub/MoreGames/a.png"},
        {"file:///srv/pub/../secret.png", &folder, nullptr},
        {"file:///srv/pub/%2e%2e/secret.png", &folder, nullptr},
        {"file:///srv/public/a.png", &folder, nullptr},  // a sibling folder sharing the prefix
        {"file:///etc/passwd", &folder, nullptr},
        {"file:///srv/pub/a.png", &http, nullptr},  // a file from an http storage
        {"../a.png", &folder, nullptr},
        {"a/%2E%2E/%2e%2e/b.png", &folder, nullptr},
        {"/etc/passwd", &folder, nullptr},
        {"a//b.png", &folder, nullptr},
        {"a\\..\\b.png", &folder, nullptr},
        {"a%00.png", &folder, nullptr},
        {"ftp://cdn.example/a.png", &folder, nullptr},
        {"javascript:alert(1)", &folder, nullptr},
        {"data:image/png;base64,AAAA", &folder, nullptr},
        {"https://cdn.example/a b.png", &folder, nullptr},
        {"", &folder, nullptr},
    };
    for (const Case& c : cases) {
        const auto got = web::ResolveInStorage(c.address, *c.base);
        if (c.expected) {
            ASSERT_TRUE(got.has_value()) << c.address;
            EXPECT_EQ(*got, c.expected) << c.address;
        } else {
            // value_or lets the message show what was wrongly let through without reading an empty
            // optional.
            EXPECT_FALSE(got.has_value()) << c.address << " -> " << got.value_or("");
        }
    }
    EXPECT_EQ(web::NormalizeBase("file:///srv/pub").value_or(""), "file:///srv/pub/");
    EXPECT_EQ(web::NormalizeBase("http://127.0.0.1:8000/p").value_or(""), "http://127.0.0.1:8000/p/");
    EXPECT_FALSE(web::NormalizeBase("ftp://x/"));
    EXPECT_FALSE(web::NormalizeBase("/srv/pub"));
    // The space is encoded and a slash added, so file names can be appended directly to the
    // result.
    EXPECT_EQ(web::FileAddress("/a/b c"), "file:///a/b%20c/");
}

}  // namespace
}  // namespace tb
