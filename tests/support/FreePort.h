/*
 * Finds a free UDP port by binding a socket to loopback port 0, which lets the system choose, and
 * reading the choice back.
 */
#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace qinglan {

// A UDP port that nothing listens on just now.
inline uint16_t FreePort() {
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    // Gives the port up again, so that the caller can bind it.
    close(probe);
    return ntohs(address.sin_port);
}

}  // namespace qinglan
