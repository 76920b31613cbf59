#pragma once
// CanvasForPage: the canvas a full-screen page container borrows from the canvas pool for its
// whole life. Constructing it borrows (the canvas gets a sorting order above every canvas in
// use); Dispose gives the canvas back. Dispose runs at most once; the destructor runs it when
// nobody did.

#include "engine/core/Ref.h"
#include "ui/core/IPool.h"

namespace app {

class CanvasObject;

class CanvasForPage {
public:
    // The canvas pool of the scene, stored by CanvasPool when it is created and cleared when it
    // goes; null while there is none.
    static inline IPool<CanvasObject>* Pool = nullptr;

    // Borrows a canvas from Pool. Throws InvalidOperationException when there is no pool.
    CanvasForPage();
    ~CanvasForPage();
    CanvasForPage(const CanvasForPage&) = delete;
    CanvasForPage& operator=(const CanvasForPage&) = delete;

    // The lent canvas; null once it has been given back or destroyed.
    CanvasObject* Canvas() const;
    // Gives the canvas back to the pool (nothing when the pool or the canvas is already gone).
    void Dispose();
    bool IsDisposed() const { return _isDisposed; }

private:
    engine::Ref<CanvasObject> _canvas;
    bool _isDisposed = false;
};

}  // namespace app
