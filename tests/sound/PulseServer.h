#pragma once

// A PulseAudio server of a test's own: one null sink, listening on a socket in
// the test's temporary folder, with its home and runtime folders there too,
// so it never meets the user's sound server. Clients reach it through
// PULSE_SERVER set to Address().

#include <filesystem>
#include <string>
#include <sys/types.h>

class PulseServer {
public:
    // The pulseaudio program on PATH, or empty.
    static std::string Program();

    // Starts the server and waits until it answers on its socket.
    explicit PulseServer(const std::filesystem::path& folder);
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    bool Answers() const;
    std::string Address() const;
    // The streams the server is playing now, as its own control tool lists them.
    int Streams() const;
    // Gone at once, as a crashed server goes: its socket closes under the client.
    void Kill();
    // Still connected, but answering nothing until resumed.
    void Pause();
    void Resume();
    // The server's own log, at debug level: for a failure's message, and for
    // what the server says of the streams it played.
    std::string Log() const;

private:
    std::filesystem::path m_folder;
    pid_t m_pid = -1;
};
