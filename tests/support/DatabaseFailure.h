#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/DatabaseError.h"

namespace vrx::test {

// The database error `action` raises; a test failure when it raises none.
inline DatabaseError raised(const std::function<void()>& action) {
    try {
        action();
    } catch (const DatabaseError& e) {
        return e;
    }
    ADD_FAILURE() << "no database error";
    return DatabaseError("nenhum erro");
}

}  // namespace vrx::test
