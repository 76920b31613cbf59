#pragma once
// BaseCreator<T>: a scene component that makes element containers of type T by cloning its
// template. Every page class has one (RegisteringCreator.h), which stores itself in the page's
// static Creator field when it is created; page containers are made fresh for every page object
// and never pooled.
//
// The pool is looked up lazily: the first read of Pool() searches this object for a component
// implementing IPool<T> (so the order in which the two were added does not matter) and keeps
// what it found; nothing is kept when there is none.

#include "engine/core/Component.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "ui/core/ICreation.h"
#include "ui/core/IPool.h"

namespace app {

template <typename T>
class BaseCreator : public engine::Component, public ICreation<T> {
public:
    BaseCreator() = default;
    explicit BaseCreator(engine::Template<T> made) : pageTemplate(std::move(made)) {}

    // The container's template, set in the editor (that is, when the scene is composed).
    const engine::Template<T>& PageTemplate() const { return pageTemplate; }
    void SetPageTemplate(engine::Template<T> value) { pageTemplate = std::move(value); }

    IPool<T>* Pool() override {
        if (!_pool) _pool = GetGameObject().template GetComponent<IPool<T>>();
        return _pool;
    }
    void SetPool(IPool<T>* pool) override { _pool = pool; }

    // Clones the template at the root of the scene and returns the clone's container; the page
    // or the container itself moves it under its parent. Throws InvalidOperationException when
    // no template was set.
    T& Create() override {
        if (!pageTemplate)
            throw engine::InvalidOperationException("BaseCreator on '" + GetGameObject().Name() +
                                                    "' has no template to clone; set it when composing the scene");
        return pageTemplate.Instantiate(nullptr);
    }

protected:
    engine::Template<T> pageTemplate;

private:
    IPool<T>* _pool = nullptr;
};

}  // namespace app
