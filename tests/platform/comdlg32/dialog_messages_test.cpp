// The program and its file-dialog process: a request survives the trip whole, bytes that are no request are
// refused, and frames arrive whole or not at all, a peer gone included.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "comdlg32/dialog_messages.h"

namespace {

using comdlg32::DialogRequest;
using namespace std::string_literals;

struct RoundTrip {
    const char* name;
    DialogRequest request;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class RequestRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(RequestRoundTrip, DecodesToWhatWasEncoded) {
    const DialogRequest& sent = GetParam().request;
    DialogRequest received;
    ASSERT_TRUE(comdlg32::DecodeRequest(comdlg32::EncodeRequest(sent), received));
    EXPECT_EQ(received.title, sent.title);
    EXPECT_EQ(received.initialFolder, sent.initialFolder);
    EXPECT_EQ(received.flags, sent.flags);
    EXPECT_EQ(received.filterIndex, sent.filterIndex);
    EXPECT_EQ(received.fileBufferSize, sent.fileBufferSize);
    EXPECT_EQ(received.filters, sent.filters);
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestRoundTrip,
                         testing::Values(RoundTrip{"TheProgramsOwn",
                                                   {"Open Korrindal 5 BIK File", "/home/me/movies", 0x1800, 1, 256,
                                                    "BIK Movie *.BIK\0*.BIK\0\0"s}},
                                         RoundTrip{"NoFiltersNoFolder", {"Open", "", 0, 0, 1, ""}},
                                         RoundTrip{"SeveralFiltersThePatternsListed",
                                                   {"T", "/tmp", 0xFFFFFFFFu, 2, 0xFFFFFFFFu,
                                                    "Movies\0*.bik;*.rpl\0All\0*\0\0"s}},
                                         RoundTrip{"FolderWithBlanksNewlinesAndUtf8",
                                                   {"Öffnen", "/tmp/a b\nc/ç", 0x800, 7, 4096, "x\0*.x\0\0"s}}),
                         [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST(FilterList, TakesTheCallersListUpToItsClosingEmptyString) {
    EXPECT_EQ(comdlg32::FilterList("A\0*.a\0B\0*.b\0\0garbage"), "A\0*.a\0B\0*.b\0\0"s);
    EXPECT_EQ(comdlg32::FilterList(nullptr), "");
}

struct Malformed {
    const char* name;
    std::string bytes;
};

void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }

class MalformedRequest : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedRequest, IsRefused) {
    DialogRequest request;
    EXPECT_FALSE(comdlg32::DecodeRequest(GetParam().bytes, request));
}

INSTANTIATE_TEST_SUITE_P(Bytes, MalformedRequest,
                         testing::Values(Malformed{"Empty", ""}, Malformed{"CutInTheTitle", "Open"},
                                         Malformed{"FlagsNotANumber", "T\0/\0x1\0001\000256\0\0"s},
                                         Malformed{"FlagsBeyond32Bits", "T\0/\0004294967296\0001\000256\0\0"s},
                                         Malformed{"IndexMissing", "T\0/\0000\0\0"s},
                                         Malformed{"BufferSizeMissing", "T\0/\0000\0001\0\0"s},
                                         Malformed{"BufferSizeNegative", "T\0/\0000\0001\0-1\0\0"s},
                                         Malformed{"ListWithoutItsEnd", "T\0/\0000\0001\000256\0A\0*.a\0"s},
                                         Malformed{"DescriptionWithoutPattern", "T\0/\0000\0001\000256\0A\0"s},
                                         Malformed{"BytesAfterTheList", "T\0/\0000\0001\000256\0\0extra"s}),
                         [](const testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

class Frames : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0); }
    void TearDown() override {
        for (int& end : ends)
            if (end >= 0)
                close(end);
    }
    void Close(int i) {
        close(ends[i]);
        ends[i] = -1;
    }
    int ends[2] = {-1, -1};
};

TEST_F(Frames, ArriveWholeAndInOrderLargeOrEmpty) {
    const std::string large(300000, 'p');  // more than a socket holds at once
    std::thread sender([&] {
        EXPECT_TRUE(comdlg32::SendMessage(ends[0], large));
        EXPECT_TRUE(comdlg32::SendMessage(ends[0], ""));
    });
    std::string received;
    EXPECT_TRUE(comdlg32::ReceiveMessage(ends[1], received));
    EXPECT_EQ(received, large);
    EXPECT_TRUE(comdlg32::ReceiveMessage(ends[1], received));
    EXPECT_EQ(received, "");
    sender.join();
}

TEST_F(Frames, APeerThatEndsMidFrameOrBeforeOneGivesNoMessage) {
    const uint32_t promised = 10;
    ASSERT_EQ(write(ends[0], &promised, sizeof promised), static_cast<ssize_t>(sizeof promised));
    ASSERT_EQ(write(ends[0], "abc", 3), 3);
    Close(0);
    std::string received;
    EXPECT_FALSE(comdlg32::ReceiveMessage(ends[1], received));
    EXPECT_FALSE(comdlg32::ReceiveMessage(ends[1], received));
}

TEST_F(Frames, AFrameClaimingMoreThanTheLongestIsRefused) {
    const uint32_t claimed = comdlg32::kLongestMessage + 1;
    ASSERT_EQ(write(ends[0], &claimed, sizeof claimed), static_cast<ssize_t>(sizeof claimed));
    std::string received;
    EXPECT_FALSE(comdlg32::ReceiveMessage(ends[1], received));
    EXPECT_FALSE(comdlg32::SendMessage(ends[0], std::string(comdlg32::kLongestMessage + 1, 'x')));
}

TEST_F(Frames, SendingToAPeerThatIsGoneFailsWithoutKillingTheSender) {
    Close(1);
    EXPECT_FALSE(comdlg32::SendMessage(ends[0], "anyone?"));  // no SIGPIPE: the test lives on to see it
}

}  // namespace
