/*
 * Tests the parts that meet the outside world: codecs and archives, file names, stored
 * preferences, network transfers and a text-only web view. Much of it feeds in damaged, oversized
 * or forbidden input and expects a refusal, reported by an empty optional, an error text or an
 * event. Tests that touch disk first make a temporary data folder, and most network tests use a
 * local file server. Transfers run on a thread of their own, so those tests poll against
 * deadlines. The keyring and the stall limit are settings shared by the whole process, which the
 * tests that change them set again before ending.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/device/codecs.h"
#include "engine/device/files.h"
#include "engine/device/http.h"
#include "engine/device/preferences.h"
#include "engine/device/web_socket.h"
#include "engine/device/web_view.h"
#include "engine/device/zip.h"
#include "tests/support/engine/file_server.h"
#include "tests/support/engine/keyrings.h"
#include "tests/support/engine/temp_data_folder.h"

namespace tavu {
namespace {

using namespace codecs;

TEST(Codecs, RoundTripEmptyTinyRepetitiveAndIncompressibleBytes) {
  // Lengths 0, 1 and 2 cover the Base64 padding cases, the long run compresses extremely well, and
  // the random bytes hardly at all.
  for (const std::string& bytes :
       {std::string(), std::string("a"), std::string("ab"), std::string(300000, 'x'), SecureRandomBytes(5000)}) {
    EXPECT_EQ(LzfDecompress(LzfCompress(bytes)), bytes);
    EXPECT_EQ(BZip2Decompress(BZip2Compress(bytes)), bytes);
    EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
  }
  // The slash shows that the standard alphabet is used, not the URL one, which has an underscore
  // there.
  EXPECT_EQ(Base64Encode("hi?"), "aGk/");
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Codecs, RefuseDamagedAndOversizedInput) {
  const std::string bytes(100000, 'x');
  // The second argument limits the unpacked size. A small input that would grow past it is refused
  // as a whole, not cut short.
  EXPECT_FALSE(LzfDecompress(LzfCompress(bytes), 1000));
  EXPECT_FALSE(BZip2Decompress(BZip2Compress(bytes), 1000));
  // Archives report failure through a text, which is empty on success.
  EXPECT_NE(ReadZip(WriteZip({{"a", bytes}}), "", 1000).error, "");
  EXPECT_FALSE(LzfDecompress("\xff\xff\xff"));
  EXPECT_FALSE(BZip2Decompress(BZip2Compress(bytes).substr(0, 20)));
  // In turn: a length that is no multiple of four, characters outside the alphabet, too much
  // padding, and data after the padding.
  for (const char* text : {"abc", "{\"a\"", "a===", "ab=c"}) EXPECT_FALSE(Base64Decode(text)) << text;
}

// A damaged pack found by fuzzing: an entry that claims a method libzip lacks must not cost memory (the sanitizers
// check that).
TEST(Codecs, ZipKeepsTheEntriesBeforeOneInAnUnsupportedMethod) {
  std::string archive = WriteZip({{"a", "first"}, {"b", "second"}}, "123456");
  // The flags follow the 4-byte signature and two 2-byte version fields: 4 + 2 + 2 = 8.
  constexpr std::size_t kFlagsInCentralEntry = 8;
  // Searching from the end finds the central directory's last entry, which is that of "b".
  const std::size_t second = archive.rfind("PK\1\2");
  ASSERT_NE(second, std::string::npos);
  archive.replace(second + kFlagsInCentralEntry, 2, "\xff\xf9");  // Strong encryption, among others.
  const ZipContents contents = ReadZip(archive, "123456");
  EXPECT_NE(contents.error, "");
  // An error does not empty the result, so callers have to check the error text and not just
  // whether there are entries.
  ASSERT_EQ(contents.entries.size(), 1U);
  EXPECT_EQ(contents.entries[0].bytes, "first");
}

TEST(Codecs, ZipNeedsItsPasswordAndOtherReadersAcceptIt) {
  const std::string archive = WriteZip({{"b", "second"}, {"a", "first"}}, "123456");
  const ZipContents contents = ReadZip(archive, "123456");
  ASSERT_EQ(contents.entries.size(), 2U) << contents.error;
  // Entries come back in the order in which they were written, not sorted by name.
  EXPECT_EQ(contents.entries[0].name, "b");
  EXPECT_EQ(contents.entries[1].bytes, "first");
  EXPECT_NE(ReadZip(archive, "654321").error, "");
  EXPECT_NE(ReadZip("not an archive").error, "");

  const TempDataFolder folder;
  files::Write(folder.Path() / "a.zip", archive);
  // Needs the unzip command on the machine; it tests the archive without extracting it and exits
  // with 0 if all is well.
  EXPECT_EQ(std::system(("unzip -qq -t -P 123456 " + folder.Path().string() + "/a.zip").c_str()), 0);
}

// How many of eight threads, released together, fail to write (or write and read back) an archive.
int FailuresOfArchivesAtOnce() {
  constexpr int kThreads = 8;
  std::atomic<int> waiting = kThreads;
  std::atomic<int> failures = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      // Each thread counts itself in and spins until the last has arrived, so that all eight open
      // their archives at nearly the same moment.
      for (--waiting; waiting > 0;) std::this_thread::yield();
      try {
        const std::string archive = WriteZip({{"a", "first"}});
        // Only the odd threads read back, which mixes opening for writing with opening for
        // reading.
        if (i % 2 == 1 && ReadZip(archive).entries.size() != 1) ++failures;
      } catch (const std::runtime_error&) {
        ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  return failures;
}

// The practice server writes and reads archives on several threads; when a process's first opens raced, one came out
// read-only. Only a process's first opens can race, so each trial is a child of this one, which has opened none.
TEST(Codecs, ZipArchivesOpenedAtOnceOnSeveralThreadsAreAllWritten) {
  constexpr int kTrials = 200;
  int failed = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Leaves without running the exit handlers inherited from the test program. The exit code is
    // all that the parent learns from the child.
    if (child == 0) ::_exit(FailuresOfArchivesAtOnce() == 0 ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, and counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
  }
  EXPECT_EQ(failed, 0) << "of " << kTrials << " trials";
}

TEST(Files, OutsideNamesStayInTheirFolder) {
  // Two dots inside a name are harmless; only a whole component of ".." climbs.
  EXPECT_EQ(files::SafeJoin("/data", "a/b..c"), files::Path("/data/a/b..c"));
  // Refused are the empty name, the folder itself, its parent, absolute paths, climbing from
  // within, backslashes and a trailing slash.
  for (const char* name : {"", ".", "..", "/etc/passwd", "a/../../b", "a\\b", "a/"}) {
    EXPECT_FALSE(files::SafeJoin("/data", name)) << name;
  }
}

TEST(Preferences, KeepTheirKindsAcrossRuns) {
  const TempDataFolder folder;
  Preferences::Plain().SetInt("fps", 30);
  // A whole number stored as a float must stay a float: reading it as an int below gives the
  // fallback, -1.
  Preferences::Plain().SetFloat("volume", 1);
  Preferences::Plain().SetString("lang", "eng");
  Preferences::Plain().Remove("lang");

  // A second object on the same file stands in for the next run. Nothing was saved explicitly, so
  // each change must have reached the disk by itself.
  const Preferences next_run(folder.Path() / "preferences.json");
  EXPECT_EQ(next_run.GetInt("fps"), 30);
  EXPECT_EQ(next_run.GetFloat("volume"), 1);
  EXPECT_EQ(next_run.GetInt("volume", -1), -1);
  EXPECT_FALSE(next_run.Has("lang"));
}

TEST(Preferences, SecretsAreEncryptedUnderAnOwnerOnlyKey) {
  const TempDataFolder folder;
  const files::Path store = folder.Path() / "secrets.bin";
  const files::Path key = folder.Path() / "secrets.key";
  Preferences::Protected().SetString("password", "hunter2");

  std::string bytes = files::Read(store).value();
  EXPECT_EQ(bytes.find("hunter2"), std::string::npos);
  // 0600 lets the owner read and write, and nobody else do anything.
  EXPECT_EQ(std::filesystem::status(key).permissions(), std::filesystem::perms{0600});
  EXPECT_EQ(Preferences(store, key).GetString("password"), "hunter2");

  // One flipped bit near the end must make the password absent, not return it garbled.
  bytes[bytes.size() - 20] ^= 1;
  files::Write(store, bytes);
  EXPECT_FALSE(Preferences(store, key).Has("password"));
}

TEST(Preferences, ASecretServiceKeepsTheKeyTakesOverOneFromTheFileAndIsWaitedFor) {
  const TempDataFolder folder;
  const auto service = std::make_shared<MemoryKeyring>();
  const auto none = std::make_shared<NoKeyring>();
  const files::Path store = folder.Path() / "secrets.bin";
  const files::Path key = folder.Path() / "secrets.key";

  keyring::Use(service);
  Preferences(store, key).SetString("password", "hunter2");
  // With a keyring in use, the key file holds only this marker and the key itself lies in the
  // service. A later run can tell from it that the key exists elsewhere.
  EXPECT_EQ(files::Read(key), "in the keyring\n");
  EXPECT_EQ(service->secrets.size(), 1u);
  EXPECT_EQ(Preferences(store, key).GetString("password"), "hunter2");

  // A session without the service neither reads the store nor seals it under another key.
  keyring::Use(none);
  const std::string sealed = files::Read(store).value();
  Preferences away(store, key);
  EXPECT_FALSE(away.Has("password"));
  away.SetString("password", "other");
  // The store must stay byte for byte as it was: sealing it anew would lose the password that only
  // the absent key can open.
  EXPECT_EQ(files::Read(store), sealed);
  keyring::Use(service);
  EXPECT_EQ(Preferences(store, key).GetString("password"), "hunter2");

  // A key that an earlier run left in the folder moves to the service.
  const files::Path old_store = folder.Path() / "old.bin";
  const files::Path old_key = folder.Path() / "old.key";
  keyring::Use(none);
  Preferences(old_store, old_key).SetString("password", "swordfish");
  const std::string raw_key = files::Read(old_key).value();
  // Without a service, the file holds the raw 32-byte key.
  EXPECT_EQ(raw_key.size(), 32u);
  keyring::Use(service);
  EXPECT_EQ(Preferences(old_store, old_key).GetString("password"), "swordfish");
  EXPECT_EQ(files::Read(old_key), "in the keyring\n");
  // Each store has a key of its own, so the second one adds a secret and does not replace the
  // first.
  EXPECT_EQ(service->secrets.size(), 2u);
  // The choice of keyring outlives this test, so the one holding its keys is taken out of use.
  keyring::Use(none);
}

TEST(Network, OnlyWebAddressesAreFetched) {
  // The scheme alone decides, so the request is already finished, with an error, when Get returns.
  const HttpRequest request = HttpRequest::Get("file:///etc/passwd");
  EXPECT_TRUE(request.IsDone());
  EXPECT_NE(request.Error(), "");

  WebSocket socket("http://127.0.0.1/");
  // A refused address gives two events, the error and then the closing, and both are there without
  // any waiting.
  EXPECT_EQ(socket.Poll()->kind, WebSocket::Event::Kind::Error);
  EXPECT_EQ(socket.Poll()->kind, WebSocket::Event::Kind::Closed);
}

TEST(Network, AnErrorStatusFailsAndATransferCanBeAborted) {
  FileServer server;
  server.Put("map", "bytes");
  const auto fetched = [](HttpRequest request) {
    while (!request.IsDone()) HttpRequest::WaitForAll();
    return std::pair{request.Error(), request.Body()};
  };
  const auto [error, body] = fetched(HttpRequest::Get(server.Url() + "map"));
  EXPECT_EQ(error, "");
  EXPECT_EQ(body, "bytes");
  // The server did answer, but a 404 still counts as a failure and its number appears in the error
  // text.
  EXPECT_NE(fetched(HttpRequest::Get(server.Url() + "missing")).first.find("404"), std::string::npos);

  HttpRequest aborted = HttpRequest::Get(server.Url() + "map");
  aborted.Abort();
  EXPECT_TRUE(aborted.IsDone());
  EXPECT_EQ(aborted.Error(), "Aborted");
}

/// The transport receives on its own thread: dropping transfers in any state leaves it working, and a body that one
/// poll has sent arrives whole while the main thread only asks how much has come.
TEST(Network, TransfersDroppedAtAnyPointLeaveTheRestToArriveUnpolled) {
  FileServer server;
  const std::string big(4 << 20, 'x');
  server.Put("big", big);
  server.Stall("stalled", 1);
  {
    const HttpRequest stalled = HttpRequest::Get(server.Url() + "stalled");
    for (int wait = 0; wait < 8; ++wait) {
      // Each pass drops its transfer at the end of the loop body, after 0 to 7 ms, to catch it in
      // different states. The first is not even polled.
      const HttpRequest dropped = HttpRequest::Get(server.Url() + "big");
      if (wait > 0) dropped.IsDone();
      std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    }
  }
  HttpRequest request = HttpRequest::Get(server.Url() + "big");
  // This one poll gets the request sent. The loop below then asks only for the byte count, so the
  // body must arrive without further polling.
  EXPECT_FALSE(request.IsDone());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (request.Received() < big.size() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(request.Received(), big.size());
  // All bytes can be in before the transfer is seen to end, so this wait comes before asking
  // whether it is done.
  HttpRequest::WaitForAll();
  ASSERT_TRUE(request.IsDone());
  EXPECT_EQ(request.Error(), "");
  EXPECT_EQ(request.TakeBody(), big);
}

/// A stepped clock whose peer holds a reply back on purpose waits no longer for it, and is told of the transfers given
/// up before their end, which their peer hears no more of.
TEST(Network, AWaitEndsOnceWhatIsStillUnderWayIsEnoughAndTransfersGivenUpAreCounted) {
  FileServer server;
  server.Put("map", "bytes");
  server.Stall("stalled", 2);
  // The count runs on through the whole process, so the test compares it with its value at the
  // start.
  const std::uint64_t givenUp = HttpRequest::GivenUp();
  HttpRequest stalled = HttpRequest::Get(server.Url() + "stalled");
  std::vector<std::size_t> asked;
  const auto started = std::chrono::steady_clock::now();
  // The callback gets the number of transfers under way and ends the wait by returning true, here
  // on its third call, long before the 30 s are over.
  HttpRequest::WaitForAll(std::chrono::seconds(30), [&](std::size_t underWay) {
    asked.push_back(underWay);
    return asked.size() == 3;
  });
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_EQ(asked, std::vector<std::size_t>(3, 1));
  EXPECT_FALSE(stalled.IsDone());
  stalled.Abort();
  // Seen to end, a transfer is no longer given up when it goes; one still under way is.
  {
    HttpRequest done = HttpRequest::Get(server.Url() + "map");
    while (!done.IsDone()) HttpRequest::WaitForAll();
    done.Abort();
    const HttpRequest dropped = HttpRequest::Get(server.Url() + "stalled");
    // Polling gets the transfer under way, so that dropping it counts. With the aborted one above
    // that makes two; the finished one adds nothing.
    dropped.IsDone();
  }
  EXPECT_EQ(HttpRequest::GivenUp(), givenUp + 2);
}

// A transfer that hears nothing fails at the limit, and with none it waits for the caller to give up.
TEST(Network, ATransferThatHearsNothingFailsAtTheStallLimitIfThereIsOne) {
  FileServer server;
  server.Stall("stalled", 2);
  HttpRequest::SetStallLimit(std::chrono::seconds(1));
  HttpRequest limited = HttpRequest::Get(server.Url() + "stalled");
  // Zero means no limit. The limit in force when a request is made is the one it keeps, so
  // changing it here does not affect the request above.
  HttpRequest::SetStallLimit(std::chrono::seconds(0));
  HttpRequest unlimited = HttpRequest::Get(server.Url() + "stalled");
  // Restores the default at once, before anything below can fail, so that later tests run under
  // it.
  HttpRequest::SetStallLimit(HttpRequest::kStallLimit);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!limited.IsDone() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(limited.IsDone());
  EXPECT_NE(limited.Error().find("too slow"), std::string::npos) << limited.Error();
  // Half a second longer than the short limit, so the second request would have failed by now if
  // that limit applied to it.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_FALSE(unlimited.IsDone());
}

TEST(Network, FormsSurviveSeparatorsInTheirValues) {
  // Separators, percent and plus signs, spaces, an empty value and non-ASCII text all have to be
  // escaped and restored, in names as well as values.
  const FormFields fields = {{"a b", "1&2=3+4%"}, {"empty", ""}, {"名", "值"}};
  EXPECT_EQ(DecodeForm(EncodeForm(fields)), fields);
}

TEST(WebView, ShowsThePagesTextAndOnlyReadsTheDataFolder) {
  const TempDataFolder folder;
  // The title and the script must vanish, even though the script contains a bare "<". The entity
  // is decoded, the line break within the paragraph shrinks to one space, and the heading and the
  // paragraph get separate lines.
  files::Write(folder.Path() / "a page.html",
               "<head><title>x</title></head><H1>News</H1><script>if (a<b) c();</script>"
               "<p>Fish &amp;\n  <b>chips</b></p>");
  int errors = 0;
  WebView::Options options;
  options.on_error = [&](const std::string&) { ++errors; };
  TextWebView view(options);
  // The %20 has to be decoded to find the file, whose name contains a space.
  view.Load("file://" + folder.Path().string() + "/a%20page.html");
  view.Update();
  EXPECT_EQ(view.Text(), "News\nFish & chips");

  view.Load("file:///etc/passwd");
  view.Update();
  // Exactly one error: the page outside the data folder was refused, and the first page had raised
  // none.
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace tavu
