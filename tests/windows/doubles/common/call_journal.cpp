#include "call_journal.h"

#include <cstdio>
#include <vector>

namespace testdoubles {

namespace {

class JournalFile {
public:
    ~JournalFile() { Close(); }

    void Open(const std::string& path) {
        Close();
        file_ = std::fopen(path.c_str(), "w");
        for (const std::string& line : early_)
            Write(line);
        early_.clear();
    }

    void Record(const std::string& line) {
        if (count_ > 0 && line == pending_) {
            ++count_;
            return;
        }
        WritePending();
        pending_ = line;
        count_ = 1;
    }

private:
    void WritePending() {
        if (count_ == 0)
            return;
        const std::string line = count_ == 1 ? pending_ : pending_ + "  (" + std::to_string(count_) + " times)";
        count_ = 0;
        if (file_ == nullptr)
            early_.push_back(line);
        else
            Write(line);
    }

    // Line by line, so that a program killed mid-movie still leaves what it did.
    void Write(const std::string& line) {
        if (file_ == nullptr)
            return;
        std::fputs(line.c_str(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }

    void Close() {
        WritePending();
        if (file_ != nullptr)
            std::fclose(file_);
        file_ = nullptr;
    }

    std::FILE* file_ = nullptr;
    std::vector<std::string> early_;  // recorded before the movie, and so the journal's name, was known
    std::string pending_;
    int count_ = 0;
};

// Closed when the library is unloaded at process exit, which writes the last pending line.
JournalFile journal;

}  // namespace

void OpenJournal(const std::string& path) { journal.Open(path); }

void RecordCall(const std::string& line) { journal.Record(line); }

}  // namespace testdoubles
