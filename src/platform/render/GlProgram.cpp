#include "platform/render/GlProgram.h"

#include "platform/Log.h"

namespace tb::gl {

namespace {
GLuint Compile(GLenum type, const std::string& src, std::string_view what) {
    const GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char logText[2048];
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
    glDeleteShader(v);
    glDeleteShader(f);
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

}  // namespace tb::gl
