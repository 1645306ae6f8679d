// A method that waits and goes on in later frames. Start it with Component::StartRoutine; it dies with its component.
//
//     Routine Door::CloseLater() {
//         co_await Wait{3};
//         Close();
//     }
//
// Take arguments by value: a reference would dangle across a wait.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace qinglan {

class [[nodiscard]] Routine {
public:
    struct promise_type {
        double wait = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine{Frame::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Frame = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (_frame) _frame.destroy();
    }

    // Runs up to the next wait and returns its seconds; none when the routine has ended.
    std::optional<double> Resume() {
        _frame.resume();
        if (_frame.promise().error) std::rethrow_exception(_frame.promise().error);
        return _frame.done() ? std::nullopt : std::optional{_frame.promise().wait};
    }

private:
    explicit Routine(Frame frame) : _frame(frame) {}

    Frame _frame;
};

// Resumes in the first later frame in which `seconds` have passed.
struct Wait {
    double seconds = 0;

    bool await_ready() const { return false; }
    void await_suspend(Routine::Frame frame) const { frame.promise().wait = seconds; }
    void await_resume() const {}
};

inline Wait NextFrame() {
    return {};
}

}  // namespace qinglan
