#include "articles/errortally.h"

#include <algorithm>

namespace {
bool wrong(const QString& input, int k, const QString& reference, int start) {
    const qsizetype r = qsizetype(start) - 1 + k;
    return r < 0 || r >= reference.size() || input.at(k) != reference.at(r);
}
} // namespace

void ErrorTally::reset() {
    m_input.clear();
    m_wrong.clear();
    m_errors = 0;
}

int ErrorTally::update(const QString& input, const QString& reference, int start) {
    // The part both inputs share (typing and deleting happen at the end, so this is
    // normally all of the shorter one; comparing it is a single pass over memory).
    const qsizetype common = std::min(m_input.size(), input.size());
    const auto diff = std::mismatch(m_input.constBegin(), m_input.constBegin() + common, input.constBegin());
    const int from = int(diff.first - m_input.constBegin());

    for (size_t k = size_t(from); k < m_wrong.size(); ++k)
        m_errors -= m_wrong[k];
    m_wrong.resize(size_t(input.size()));
    for (int k = from; k < input.size(); ++k) {
        m_wrong[size_t(k)] = wrong(input, k, reference, start) ? 1 : 0;
        m_errors += m_wrong[size_t(k)];
    }
    m_input.truncate(from);
    m_input.append(QStringView(input).mid(from));
    return from;
}

int CountWrongChars(const QString& input, const QString& reference, int start) {
    int errors = 0;
    for (int k = 0; k < input.size(); ++k)
        errors += wrong(input, k, reference, start) ? 1 : 0;
    return errors;
}
