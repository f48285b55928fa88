// Answers that tests give in place of the user or the platform.
//
// Every service that would stop a test (message box, picture message box, ready prompt,
// file, font and colour choosers, result window, printer) or make it depend on the machine
// (clock, sound, input methods) is asked through one wrapper that keeps a TestAnswers (or,
// for a back-end object, a BackendSlot). The program asks the wrapper as always; while a
// test has given answers the wrapper returns them and shows nothing:
//  - setNextAnswer(a) answers the next question only; answers queue up, first in first out.
//  - A Scope answers every further question with its handler while it lives, and on leaving
//    restores what was there before (queued answers included), so that a check that fails
//    and leaves a test early leaves nothing behind for the next test.
// Without either the wrapper asks the user or the platform.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <utility>

template <typename Answer, typename... Question>
class TestAnswers {
public:
    using Handler = std::function<Answer(const Question&...)>;

    void setNextAnswer(Answer answer) { m_next.push_back(std::move(answer)); }
    bool answering() const { return !m_next.empty() || bool(m_handler); }
    // The test's answer; only while answering().
    Answer answer(const Question&... question) {
        if (!m_next.empty()) {
            Answer a = std::move(m_next.front());
            m_next.pop_front();
            return a;
        }
        return m_handler(question...);
    }

    class Scope {
    public:
        explicit Scope(TestAnswers& answers, Handler handler = nullptr)
            : m_answers(answers), m_savedHandler(std::exchange(answers.m_handler, std::move(handler))),
              m_savedNext(std::exchange(answers.m_next, {})) {}
        ~Scope() {
            m_answers.m_handler = std::move(m_savedHandler);
            m_answers.m_next = std::move(m_savedNext);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TestAnswers& m_answers;
        Handler m_savedHandler;
        std::deque<Answer> m_savedNext;
    };

private:
    Handler m_handler;
    std::deque<Answer> m_next;
};

// A question without an answer (the ready prompt, the result window): the test only says
// that it was answered.
template <typename... Question>
class TestAnswers<void, Question...> {
public:
    using Handler = std::function<void(const Question&...)>;

    void setNextAnswer() { ++m_next; }
    bool answering() const { return m_next > 0 || bool(m_handler); }
    void answer(const Question&... question) {
        if (m_next > 0) {
            --m_next;
            return;
        }
        m_handler(question...);
    }

    class Scope {
    public:
        explicit Scope(TestAnswers& answers, Handler handler = nullptr)
            : m_answers(answers), m_savedHandler(std::exchange(answers.m_handler, std::move(handler))),
              m_savedNext(std::exchange(answers.m_next, 0)) {}
        ~Scope() {
            m_answers.m_handler = std::move(m_savedHandler);
            m_answers.m_next = m_savedNext;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TestAnswers& m_answers;
        Handler m_savedHandler;
        int m_savedNext;
    };

private:
    Handler m_handler;
    int m_next = 0;
};

// Answers every question with the handler while the returned guard lives:
//     const auto answers = ScopedAnswers(TypeBoxAnswers(), [](const TypeBoxQuestion&) { return 6; });
template <typename Answers>
[[nodiscard]] typename Answers::Scope ScopedAnswers(Answers& answers,
                                                    typename Answers::Handler handler) {
    return typename Answers::Scope(answers, std::move(handler));
}

// A platform back-end (the sound player, the input methods) that tests replace: replace()
// for the rest of the program's run, a Scope while it lives (the previous one comes back).
template <typename Backend>
class BackendSlot {
public:
    // The test's back-end, or nullptr for the platform's.
    Backend* replacement() const { return m_replacement.get(); }
    void replace(std::unique_ptr<Backend> backend) { m_replacement = std::move(backend); }

    class Scope {
    public:
        Scope(BackendSlot& slot, std::unique_ptr<Backend> backend)
            : m_slot(slot), m_saved(std::exchange(slot.m_replacement, std::move(backend))) {}
        ~Scope() { m_slot.m_replacement = std::move(m_saved); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        BackendSlot& m_slot;
        std::unique_ptr<Backend> m_saved;
    };

private:
    std::unique_ptr<Backend> m_replacement;
};
