#include "platform/render/GlProgram.h"

#include "platform/Log.h"
#include "platform/MemoryTuning.h"

namespace tb::gl {

namespace {
// Programs built since the compiler was last let go, and the swaps seen since the last build.
int g_builtSinceRelease = 0;
int g_swapsSinceBuild = 0;

GLuint Compile(GLenum type, const std::string& src, std::string_view what) {
    const GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char logText[2048];
        // A message longer than the buffer is cut off and still ends in a null character.
        glGetShaderInfoLog(s, sizeof logText, nullptr, logText);
        log::Error("---------- {} shader did not compile: {}", what, logText);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GLuint BuildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                    std::string_view what) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vertexSource, what);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // The linked program keeps its own code: the stages' compiled forms go now, not with it.
    glDetachShader(p, v);
    glDetachShader(p, f);
    glDeleteShader(v);
    glDeleteShader(f);
    ++g_builtSinceRelease;
    g_swapsSinceBuild = 0;
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char logText[2048];
        glGetProgramInfoLog(p, sizeof logText, nullptr, logText);
        log::Error("---------- {} shader did not link: {}", what, logText);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

bool AfterSwap() {
    // A scene's programs are built over its first few frames (a page, then the world, then a
    // blow's sparks). Once none was built for half a second the compiler's own tables (several
    // MiB; the next build makes them again in a few milliseconds) go, and the heap pages they
    // and the builds' scratch used go back to the system.
    constexpr int kQuietSwaps = 30;
    if (!g_builtSinceRelease || ++g_swapsSinceBuild < kQuietSwaps) return false;
    g_builtSinceRelease = 0;
    glReleaseShaderCompiler();
    memory::GiveBackFreePages();
    return true;
}

}  // namespace tb::gl
