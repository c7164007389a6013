/*
 * Builds the single facade on the first call and returns that same object afterwards.
 */
#include "shell/model/AppFace.h"

namespace shell {

AppFace& AppFace::Self() {
    static AppFace self;
    return self;
}

}  // namespace shell
