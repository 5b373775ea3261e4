#pragma once
// Shader programs for the GL servers (the 3D renderer and the UI): compile, link and log.
// Only platform code that draws with GL includes this.
#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace tb::gl {

// The linked program, or 0 (with an error line naming `what`) when a stage does not compile or
// the program does not link.
GLuint BuildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                    std::string_view what);

// Called after each swap of the window. Thirty swaps after the last program was built, lets the
// driver free its shader compiler (it comes back by itself for the next build) and trims the
// heap; true when it did.
bool AfterSwap();

}  // namespace tb::gl
