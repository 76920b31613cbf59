#pragma once
// ICommand: one SQL statement (or several joined into one text). The executer asks for the text
// at the moment it runs the statement, so a command may be built early and run later.
//
// Every statement type of the app is a small value type deriving from ICommand: its fields are
// public and named after the values it writes into the text. Values are written into the text
// itself; nothing is ever bound as a parameter.

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace app {

class ICommand {
public:
    virtual ~ICommand() = default;

    // The complete SQL text, built anew on every call.
    virtual std::string Command() const = 0;

protected:
    ICommand() = default;
    ICommand(const ICommand&) = default;
    ICommand(ICommand&&) = default;
    ICommand& operator=(const ICommand&) = default;
    ICommand& operator=(ICommand&&) = default;
};

// A concrete command type, passed by value to the composite commands.
template <typename T>
concept CommandType = std::derived_from<std::remove_cvref_t<T>, ICommand>;

// The sequence held by the composite commands. Commands are immutable once shared, so one
// instance may sit in several sequences.
using CommandList = std::vector<std::shared_ptr<const ICommand>>;

// Copies (or moves) each command into the list, in argument order.
template <CommandType... Commands>
CommandList MakeCommandList(Commands&&... commands) {
    CommandList list;
    list.reserve(sizeof...(Commands));
    (list.push_back(std::make_shared<std::remove_cvref_t<Commands>>(std::forward<Commands>(commands))), ...);
    return list;
}

}  // namespace app
