// Open and save dialogs answer through the host and respect nMaxFile.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/dialogs.h"
#include "tests/support/fake_host.h"

using namespace win32;

namespace {

class DialogsTest : public ::testing::Test {
 protected:
  OPENFILENAMEA dialog(char* buffer, DWORD size) {
    OPENFILENAMEA result;
    // The filter is name/pattern pairs, each ended by NUL, with an extra NUL ending the list; only
    // the first pair reaches the host.
    result.lpstrFilter = "EGG files\0*.egg\0";
    result.lpstrFile = buffer;
    result.nMaxFile = size;
    return result;
  }
  // Installs the fake host for each test: answers are queued in dialogAnswers, and what the code
  // asked for is read back from dialogRequests and messageBoxes.
  testing_support::FakeHostScope scope;
};

TEST_F(DialogsTest, OpenPassesTheFirstFilterPairAndCopiesTheAnswer) {
  char buffer[128] = "";
  scope.fake.dialogAnswers.push_back(std::string("eggs/blue.egg"));
  OPENFILENAMEA request = dialog(buffer, sizeof buffer);
  ASSERT_EQ(GetOpenFileNameA(&request), TRUE);
  EXPECT_STREQ(buffer, "eggs/blue.egg");
  // In "eggs/blue.egg" the name starts after "eggs/", at index 5, and its extension after the dot,
  // at index 10.
  EXPECT_EQ(request.nFileOffset, 5);
  EXPECT_EQ(request.nFileExtension, 10);
  ASSERT_EQ(scope.fake.dialogRequests.size(), 1u);
  EXPECT_EQ(scope.fake.dialogRequests[0].kind, host::DialogKind::Open);
  EXPECT_EQ(scope.fake.dialogRequests[0].filterName, "EGG files");
  EXPECT_EQ(scope.fake.dialogRequests[0].filterPattern, "*.egg");
  // nMaxFile of 128 leaves 127 characters for the name.
  EXPECT_EQ(scope.fake.dialogRequests[0].maxNameLength, 127u) << "the buffer without its terminator";
}

TEST_F(DialogsTest, SaveAsksForASaveDialog) {
  char buffer[128] = "";
  scope.fake.dialogAnswers.push_back(std::string("pet"));
  OPENFILENAMEA request = dialog(buffer, sizeof buffer);
  ASSERT_EQ(GetSaveFileNameA(&request), TRUE);
  EXPECT_STREQ(buffer, "pet");
  // "pet" has no dot, so there is no extension offset.
  EXPECT_EQ(request.nFileExtension, 0);
  EXPECT_EQ(scope.fake.dialogRequests.at(0).kind, host::DialogKind::Save);
}

TEST_F(DialogsTest, OnlyTheOpenDialogOffersTheProgramsPreview) {
  std::vector<std::string> asked;
  setOpenFilePreview([&asked](const std::string& path) -> std::optional<file_formats::RgbaImage> {
    asked.push_back(path);
    return file_formats::RgbaImage{1, 1, {1, 2, 3, 255}};
  });
  char buffer[128] = "";
  OPENFILENAMEA request = dialog(buffer, sizeof buffer);
  // No answers are queued, so each call is cancelled; only the three recorded requests matter
  // here.
  GetOpenFileNameA(&request);
  GetSaveFileNameA(&request);
  setOpenFilePreview(nullptr);
  GetOpenFileNameA(&request);
  const auto& requests = scope.fake.dialogRequests;
  ASSERT_EQ(requests.size(), 3u);
  ASSERT_TRUE(requests[0].preview);
  // Calling the recorded preview runs the program's function, which is how asked gets the path.
  std::optional<file_formats::RgbaImage> picture = requests[0].preview("eggs/blue.egg");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->rgba, (std::vector<std::uint8_t>{1, 2, 3, 255}));
  EXPECT_EQ(asked, (std::vector<std::string>{"eggs/blue.egg"}));
  EXPECT_FALSE(requests[1].preview) << "a save dialog shows no picture";
  EXPECT_FALSE(requests[2].preview) << "the preview was taken away";
}

TEST_F(DialogsTest, CancelAnswersZeroAndLeavesTheBuffer) {
  char buffer[16] = "before";
  OPENFILENAMEA request = dialog(buffer, sizeof buffer);
  // An empty answer queue and a queued nullopt both count as cancel, and neither touches the
  // buffer.
  EXPECT_EQ(GetOpenFileNameA(&request), FALSE);  // no answer queued: cancelled
  scope.fake.dialogAnswers.push_back(std::nullopt);
  EXPECT_EQ(GetSaveFileNameA(&request), FALSE);
  EXPECT_STREQ(buffer, "before");
}

TEST_F(DialogsTest, AHostWithoutDialogsSaysSoInsteadOfCancelling) {
  char buffer[16] = "before";
  OPENFILENAMEA request = dialog(buffer, sizeof buffer);
  // The queued answer is never used: the host is not asked, and an error message box is shown
  // instead of a silent cancel.
  scope.fake.hostFeatures.fileDialogs = false;
  scope.fake.dialogAnswers.push_back(std::string("never.egg"));
  EXPECT_EQ(GetOpenFileNameA(&request), FALSE);
  EXPECT_TRUE(scope.fake.dialogRequests.empty()) << "the host was not asked";
  ASSERT_EQ(scope.fake.messageBoxes.size(), 1u);
  EXPECT_TRUE(scope.fake.messageBoxes[0].errorIcon);
  EXPECT_STREQ(buffer, "before");
}

TEST_F(DialogsTest, NameMustFitWithItsTerminator) {
  struct Case {
    std::string answer;
    bool fits;
  };
  const Case cases[] = {
      {std::string(7, 'a'), true},   // 7 + NUL = 8
      {std::string(8, 'b'), false},  // 8 + NUL does not fit
      {std::string(300, 'c'), false},
  };
  for (const Case& c : cases) {
    char buffer[9] = "unused!";
    // Byte 8 lies past nMaxFile and must stay 'X' in every case, so not even part of a too-long
    // name is written there.
    buffer[8] = 'X';  // a guard byte past nMaxFile
    // Each case queues one answer and its call consumes it, so nothing carries over to the next
    // case.
    scope.fake.dialogAnswers.push_back(c.answer);
    OPENFILENAMEA request = dialog(buffer, 8);
    EXPECT_EQ(GetOpenFileNameA(&request), c.fits ? TRUE : FALSE) << c.answer.size();
    if (c.fits) {
      EXPECT_EQ(std::string(buffer), c.answer);
    } else {
      EXPECT_STREQ(buffer, "unused!");
    }
    EXPECT_EQ(buffer[8], 'X');
  }
}

TEST_F(DialogsTest, MissingBufferOrFilterIsHandled) {
  OPENFILENAMEA request;
  // A request with no buffer fails, as does a null pointer; once a buffer is given, a missing
  // filter still lets the dialog run, with an empty filter name.
  EXPECT_EQ(GetOpenFileNameA(&request), FALSE);
  EXPECT_EQ(GetOpenFileNameA(nullptr), FALSE);
  char buffer[32] = "";
  request.lpstrFile = buffer;
  request.nMaxFile = sizeof buffer;
  scope.fake.dialogAnswers.push_back(std::string("x.egg"));
  EXPECT_EQ(GetOpenFileNameA(&request), TRUE);
  EXPECT_EQ(scope.fake.dialogRequests.back().filterName, "");
}

}  // namespace
