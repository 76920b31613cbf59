#pragma once
// Several statements run as one text: each statement's text followed by ";".

#include <concepts>
#include <type_traits>
#include <utility>

#include "store/ICommand.h"

namespace app {

struct SeveralCommand final : ICommand {
    SeveralCommand() = default;
    explicit SeveralCommand(CommandList commands) : Commands(std::move(commands)) {}
    // SeveralCommand(a, b, c) copies or moves each command into Commands, in order. A single
    // SeveralCommand argument copies it instead; nest one through the CommandList form.
    template <CommandType... Pieces>
    requires(sizeof...(Pieces) > 0 &&
             !(sizeof...(Pieces) == 1 && (std::same_as<std::remove_cvref_t<Pieces>, SeveralCommand> &&
                                          ...))) explicit SeveralCommand(Pieces&&... commands)
        : Commands(MakeCommandList(std::forward<Pieces>(commands)...)) {}

    std::string Command() const override;

    CommandList Commands;  // no null entries
};

}  // namespace app
