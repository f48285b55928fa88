// The wrong characters of an article's input, kept up to date as the input changes.
//
// Input character k (from 0) answers the reference character start - 1 + k (start counts
// from 1); it is wrong when the two differ or the reference has ended. The tally remembers
// the input it has compared, so each change compares only what is new: typing, deleting or
// replacing at the end costs the same however long the input is. Its count is always the
// count of a full comparison (CountWrongChars). No widgets here.
#pragma once

#include <QString>
#include <vector>

class ErrorTally {
public:
    // Forgets the input (an empty box).
    void reset();
    // Takes the input as it is now. Returns the index of the first character that differs
    // from the input taken before: the characters from there to the end were compared anew.
    int update(const QString& input, const QString& reference, int start);

    int errors() const { return m_errors; }
    int length() const { return int(m_input.size()); }
    bool wrongAt(int k) const { return m_wrong.at(size_t(k)) != 0; }

private:
    QString m_input;
    std::vector<char> m_wrong;
    int m_errors = 0;
};

// The number of input characters that differ from their reference characters, counted over
// the whole input.
int CountWrongChars(const QString& input, const QString& reference, int start);
