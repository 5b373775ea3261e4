#pragma once
// A small HTTP server on 127.0.0.1 for the web tests, on a port of its own, serving on a thread
// of its own until it goes.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace tbtest {

class LoopbackServer {
  public:
    httplib::Server server;
    std::atomic<int> hits{0};

    LoopbackServer() {
        server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++hits;
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    // Call after adding the routes.
    void Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  private:
    int port_ = 0;
    std::thread thread_;
};

}  // namespace tbtest
