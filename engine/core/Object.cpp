#include "engine/core/Object.h"

#include "engine/core/Handle.h"

namespace engine {

Object::Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}

// A copy never shares the original's token: handles to the original must not see the copy.
Object::Object(const Object&) : Object() {}

Object::~Object() { token_->target = nullptr; }

}  // namespace engine
