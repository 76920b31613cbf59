#pragma once
// Pieces of one statement joined into its text: each piece's text followed by one space.
// SelectAddonsIdCommand + LimitCommand(5) + OffsetCommand(10) gives
// "SELECT id FROM addons LIMIT 5 OFFSET 10 " (the trailing space included).

#include <concepts>
#include <type_traits>
#include <utility>

#include "store/ICommand.h"

namespace app {

struct UniteCommand final : ICommand {
    UniteCommand() = default;
    explicit UniteCommand(CommandList commands) : Commands(std::move(commands)) {}
    // UniteCommand(a, b, c) copies or moves each command into Commands, in order. A single
    // UniteCommand argument copies it instead; nest one through the CommandList form.
    template <CommandType... Pieces>
    requires(sizeof...(Pieces) > 0 &&
             !(sizeof...(Pieces) == 1 && (std::same_as<std::remove_cvref_t<Pieces>, UniteCommand> &&
                                          ...))) explicit UniteCommand(Pieces&&... commands)
        : Commands(MakeCommandList(std::forward<Pieces>(commands)...)) {}

    std::string Command() const override;

    CommandList Commands;  // no null entries
};

}  // namespace app
