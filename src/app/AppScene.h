#pragma once
// Composes the app's scene, as an editor would: the app-wide executers, the ads controller, the
// canvas pool and every page creator with its template, the back-key handler and the start-up
// component. Called once, after the UI is installed in the runtime.

namespace app {

class AppScene {
public:
    // Reads the settings assets from the packaged assets; throws when one cannot be read.
    static void Compose();
};

}  // namespace app
