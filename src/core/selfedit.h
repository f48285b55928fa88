// A window's own edits of its boxes, told apart from the user's.
//
// While a window changes a box itself (clears it, colours characters, moves the caret), the
// box's change and selection events are not typing and the window's handlers must let them
// pass. Each such edit holds a SelfEdit for its length; the handlers ask busy().
#pragma once

// How many of the window's own edits are running; edits may nest.
class SelfEditCount {
public:
    bool busy() const { return m_depth > 0; }

private:
    friend class SelfEdit;
    int m_depth = 0;
};

// Marks a self-edit from its construction to the end of its scope, on every way out.
class SelfEdit {
public:
    explicit SelfEdit(SelfEditCount& count) : m_count(count) { ++m_count.m_depth; }
    ~SelfEdit() { --m_count.m_depth; }
    SelfEdit(const SelfEdit&) = delete;
    SelfEdit& operator=(const SelfEdit&) = delete;

private:
    SelfEditCount& m_count;
};
