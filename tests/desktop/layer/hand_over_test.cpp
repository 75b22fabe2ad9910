// A second copy hands its files to the copy that plays in its folder through
// request files in an inbox; the requests are read as bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/host/desktop/hand_over_inbox.h"
#include "platform/host/desktop/hand_over_request.h"

namespace {

namespace fs = std::filesystem;
using namespace host::desktop;
using namespace std::string_literals;

// An absolute path on the system the test runs on.
std::string absolute(const std::string& name) {
#ifdef _WIN32
  // Requests refuse relative paths, so the tests build absolute ones in the form of the system
  // they run on.
  return "C:\\eggs\\" + name;
#else
  return "/eggs/" + name;
#endif
}

// A request starts with the format line and a decimal count line, then each path followed by a
// NUL, as the valid request built in the bad-request test shows.
std::string header(const std::string& count) { return "wuzzles hand-over 1\n" + count + "\n"; }

// Distinct absolute names in a known order, so taken files can be compared with the order they
// were posted in.
std::vector<std::string> numbered(std::size_t count) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < count; ++i) files.push_back(absolute("egg" + std::to_string(i) + ".egg"));
  return files;
}

TEST(HandOverRequest, WrittenRequestsReadBackWhole) {
  // The last case is exactly MAX_REQUEST_FILES paths, the most one request may carry.
  const std::vector<std::vector<std::string>> cases = {
      {absolute("c.egg")},
      // A line break and non-ASCII text are part of a name like any other.
      {absolute("two\nlines.egg"), absolute("Grüße \xF0\x9F\xA5\x9A.egg")},
      numbered(MAX_REQUEST_FILES),
  };
  for (const std::vector<std::string>& files : cases) {
    // writeRequest returns an empty string when it cannot write a request. readRequest returns
    // either the paths or a reason.
    const std::string request = writeRequest(files);
    ASSERT_FALSE(request.empty()) << files.front();
    const RequestReading reading = readRequest(request);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(reading)) << std::get<std::string>(reading);
    EXPECT_EQ(std::get<std::vector<std::string>>(reading), files);
  }
}

TEST(HandOverRequest, BadRequestsAreRefusedWithAReason) {
  const std::string c = absolute("c.egg"), d = absolute("d.egg");
  // A valid two-file request; most bad cases below cut it short or add to it.
  const std::string whole = header("2") + c + '\0' + d + '\0';
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Every case must give a non-empty reason. The cases cut the request at each point, add bytes
  // after the count, pass the byte limit, and bend the count (a sign, a space, no digits, zero,
  // too many, too big). Others give an empty path, a relative path or a path that is not valid
  // UTF-8.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"another format", "wuzzles hand-over 2\n1\n" + c + '\0'},
      {"cut in the first line", whole.substr(0, 10)},
      {"cut before the count", header("").substr(0, 20)},
      {"cut inside a path", whole.substr(0, whole.size() - 4)},
      {"cut after a path", whole.substr(0, whole.size() - d.size() - 1)},
      {"cut before the last NUL", whole.substr(0, whole.size() - 1)},
      {"a path past the count", whole + c + '\0'},
      {"stray bytes past the count", whole + "x"},
      {"longer than the limit", whole + std::string(MAX_REQUEST_BYTES, 'x')},
      {"no files", header("0")},
      {"too many files", header(std::to_string(MAX_REQUEST_FILES + 1)) + c + '\0'},
      {"a signed count", header("+1") + c + '\0'},
      {"a count with a space", header(" 1") + c + '\0'},
      {"a count without digits", header("one") + c + '\0'},
      {"a huge count", header("99999999999999999999") + c + '\0'},
      {"an empty path", header("1") + '\0'},
      {"a relative path", header("1") + "eggs/c.egg" + '\0'},
      {"a byte that is never UTF-8", header("1") + absolute("\xFF.egg") + '\0'},
      {"an overlong slash", header("1") + absolute("\xC0\xAF.egg") + '\0'},
      {"a surrogate", header("1") + absolute("\xED\xA0\x80.egg") + '\0'},
      {"past U+10FFFF", header("1") + absolute("\xF4\x90\x80\x80.egg") + '\0'},
      {"a character cut short", header("1") + absolute("\xE2\x82") + '\0'},
  };
  for (const Case& bad : cases) {
    const RequestReading reading = readRequest(bad.bytes);
    ASSERT_TRUE(std::holds_alternative<std::string>(reading)) << bad.what;
    EXPECT_FALSE(std::get<std::string>(reading).empty()) << bad.what;
  }
}

TEST(HandOverRequest, FilesNoRequestCanCarryAreRefusedAndTheRestSplit) {
  // The four unusable names sit at position 3 in the list. splitIntoRequests moves them to refused
  // in their order and keeps the remaining 2 × MAX + 1 paths in order. At most MAX go in one
  // request, so they need three requests.
  std::vector<std::string> files = numbered(2 * MAX_REQUEST_FILES + 1);
  const std::string notUtf8 = absolute("\xFF.egg"), relative = "c.egg", empty;
  // This path alone is longer than MAX_REQUEST_BYTES, so it fits in no request.
  const std::string tooLong = absolute(std::string(MAX_REQUEST_BYTES, 'x'));
  files.insert(files.begin() + 3, {notUtf8, relative, empty, tooLong});
  std::vector<std::string> refused;
  const std::vector<std::vector<std::string>> requests = splitIntoRequests(files, refused);
  EXPECT_EQ(refused, (std::vector<std::string>{notUtf8, relative, empty, tooLong}));
  const std::vector<std::string> carried = numbered(2 * MAX_REQUEST_FILES + 1);
  std::vector<std::string> joined;
  for (const std::vector<std::string>& request : requests) {
    EXPECT_FALSE(writeRequest(request).empty()) << "each group makes one request";
    joined.insert(joined.end(), request.begin(), request.end());
  }
  EXPECT_EQ(joined, carried);
  EXPECT_EQ(requests.size(), 3u);
  // More than MAX_REQUEST_FILES paths, or none, gives an empty string instead of a request.
  EXPECT_TRUE(writeRequest(numbered(MAX_REQUEST_FILES + 1)).empty());
  EXPECT_TRUE(writeRequest({}).empty());
}

TEST(HandOverRequest, LongPathsSplitByBytes) {
  // Each path a quarter of the limit: at most three fit beside the lines.
  std::vector<std::string> files;
  // Seven paths of over a quarter of the limit each: three fit with the header lines, a fourth
  // would not. So the groups hold 3, 3 and 1 paths, three requests, each no larger than the limit.
  for (char name = 'a'; name < 'h'; ++name) files.push_back(absolute(std::string(MAX_REQUEST_BYTES / 4, name)));
  std::vector<std::string> refused;
  const std::vector<std::vector<std::string>> requests = splitIntoRequests(files, refused);
  EXPECT_TRUE(refused.empty());
  ASSERT_EQ(requests.size(), 3u);
  for (const std::vector<std::string>& request : requests) {
    EXPECT_LE(writeRequest(request).size(), MAX_REQUEST_BYTES);
    EXPECT_FALSE(writeRequest(request).empty());
  }
}

// A fresh inbox of its own under the system's temporary folder.
class HandOverInbox : public testing::Test {
 protected:
  // The inbox is named after the test and removed but not created, so postFiles must create it and
  // takeRequests must cope with its absence.
  void SetUp() override {
    inbox_ = fs::temp_directory_path() /
             ("wuzzles-inbox-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(inbox_);
  }
  void TearDown() override { fs::remove_all(inbox_); }
  // Writes raw bytes in binary mode, so the NULs and line breaks reach the file unchanged.
  void plant(const std::string& name, const std::string& bytes) {
    std::ofstream(inbox_ / name, std::ios::binary) << bytes;
  }
  std::vector<fs::path> left() const {
    std::vector<fs::path> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(inbox_)) names.push_back(entry.path().filename());
    return names;
  }
  fs::path inbox_;
};

TEST_F(HandOverInbox, PostedFilesAreTakenOnceInTheOrderPosted) {
  // Posting reports whether a request was written and which paths were refused. A relative path is
  // refused while the rest of the list is still posted.
  ASSERT_TRUE(postFiles(inbox_, {absolute("a.egg"), absolute("b.egg")}).posted);
  const Posting second = postFiles(inbox_, {absolute("c.egg"), "relative.egg"});
  ASSERT_TRUE(second.posted);
  EXPECT_EQ(second.refused, std::vector<std::string>{"relative.egg"});
  // One take reads both requests in posted order and deletes them; with nothing left, more is
  // false.
  Taking taking = takeRequests(inbox_);
  EXPECT_EQ(taking.files, (std::vector<std::string>{absolute("a.egg"), absolute("b.egg"), absolute("c.egg")}));
  EXPECT_TRUE(taking.problems.empty());
  EXPECT_FALSE(taking.more);
  EXPECT_TRUE(left().empty()) << "taken requests are deleted";
  EXPECT_TRUE(takeRequests(inbox_).files.empty());
}

TEST_F(HandOverInbox, BadRequestsAreDeletedAndNamedAndHalfWrittenOnesLeftAlone) {
  ASSERT_TRUE(postFiles(inbox_, {absolute("a.egg")}).posted);
  // Names beginning "0-", "1-" and "2-" set the order in which the test expects the problems: a
  // cut request, one over the byte limit, and a folder with a request name. Each is removed and
  // named with a "name: " prefix. The hidden ".part" file and the file without the request ending
  // are left alone.
  plant("0-cut.request", header("2") + absolute("b.egg") + '\0');
  plant("1-huge.request", std::string(MAX_REQUEST_BYTES + 10, 'x'));
  fs::create_directory(inbox_ / "2-folder.request");
  plant(".3-writing.request.part", header("1") + absolute("d.egg") + '\0');
  plant("notes.txt", "not a request");
  const Taking taking = takeRequests(inbox_);
  EXPECT_EQ(taking.files, std::vector<std::string>{absolute("a.egg")});
  ASSERT_EQ(taking.problems.size(), 3u);
  EXPECT_EQ(taking.problems[0].rfind("0-cut.request: ", 0), 0u) << taking.problems[0];
  EXPECT_EQ(taking.problems[1].rfind("1-huge.request: ", 0), 0u) << taking.problems[1];
  EXPECT_EQ(taking.problems[2].rfind("2-folder.request: ", 0), 0u) << taking.problems[2];
  std::vector<fs::path> rest = left();
  std::sort(rest.begin(), rest.end());
  EXPECT_EQ(rest, (std::vector<fs::path>{".3-writing.request.part", "notes.txt"}));
}

TEST_F(HandOverInbox, ATakeIsBoundedAndSaysWhenMoreWait) {
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(postFiles(inbox_, {absolute("egg" + std::to_string(i) + ".egg")}).posted);
  // With one file per request, a limit of 3 gives three files. more says requests are still
  // waiting, and the next take gets the other two.
  const Taking first = takeRequests(inbox_, 3);
  EXPECT_EQ(first.files.size(), 3u);
  EXPECT_TRUE(first.more);
  const Taking second = takeRequests(inbox_, 3);
  EXPECT_EQ(second.files.size(), 2u);
  EXPECT_FALSE(second.more);
  std::vector<std::string> all = first.files;
  all.insert(all.end(), second.files.begin(), second.files.end());
  // Together the two takes give the files in the order they were posted.
  EXPECT_EQ(all, numbered(5));
}

TEST_F(HandOverInbox, AMissingInboxHoldsNothing) {
  const Taking taking = takeRequests(inbox_);
  EXPECT_TRUE(taking.files.empty());
  EXPECT_TRUE(taking.problems.empty());
}

// The copy that plays looks in its inbox at the start, when the system tells
// of a change, while requests still wait, and, unwatched, now and then.
TEST_F(HandOverInbox, TheReaderLooksWhenToldAtTheStartAndNowAndThenWithoutNotices) {
  // The inbox folder doubles as the working folder. WorkIn returns to the previous folder when the
  // test leaves, even after an assertion ends it early.
  fs::create_directories(inbox_);
  // The reader opens the inbox of the folder it runs in.
  struct WorkIn {
    explicit WorkIn(const fs::path& folder) { fs::current_path(folder); }
    ~WorkIn() { fs::current_path(before); }
    fs::path before = fs::current_path();
  } workIn(inbox_);
  // Posts to inboxFolder of the working folder, the inbox a reader started there opens.
  const auto post = [](const std::string& name) {
    ASSERT_TRUE(postFiles(inboxFolder(fs::current_path()), {absolute(name)}).posted);
  };
  post("left.egg");
  InboxReader reader;
  ASSERT_TRUE(reader.open("wuzzles"));
  EXPECT_EQ(reader.folder(), inboxFolder(fs::current_path()));
  // take(told, now) looks at the start even untold. Once watched, it looks again only when told of
  // a change.
  reader.setWatched(true);
  EXPECT_EQ(reader.take(false, 0), std::vector<std::string>{absolute("left.egg")}) << "left before the start";
  post("told.egg");
  EXPECT_TRUE(reader.take(false, 100000).empty()) << "watched, it waits to be told";
  EXPECT_EQ(reader.take(true, 100000), std::vector<std::string>{absolute("told.egg")});

  // Unwatched, it looks again only once UNWATCHED_INBOX_LOOK_MS have passed since the last look at
  // 100000; one millisecond earlier it does not look.
  reader.setWatched(false);
  post("unwatched.egg");
  EXPECT_TRUE(reader.take(false, 100000 + UNWATCHED_INBOX_LOOK_MS - 1).empty()) << "too soon";
  EXPECT_EQ(reader.take(false, 100000 + UNWATCHED_INBOX_LOOK_MS), std::vector<std::string>{absolute("unwatched.egg")});

  // Handed files arrive as a FilesDropped event without a point, so the game treats them like
  // dropped files that have no position.
  const host::Event event = InboxReader::handedFilesEvent({absolute("c.egg")});
  EXPECT_EQ(event.type, host::EventType::FilesDropped);
  EXPECT_FALSE(event.atPoint);
  EXPECT_EQ(event.files, std::vector<std::string>{absolute("c.egg")});
}

}  // namespace
