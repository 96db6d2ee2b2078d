// The common base of nodes and components: what a weak handle points at.
#pragma once

#include <memory>

namespace engine {

struct LifeToken;

class Object {
public:
    Object();
    virtual ~Object();
    // A copy (of a template's component) is a new object with a life of its own.
    Object(const Object&);
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
