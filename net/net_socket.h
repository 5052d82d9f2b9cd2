// The UDP socket under online play, behind one small record so the rest of net/ never sees
// the system's socket calls. The POSIX backend is the only one this build has.
//
//   NetAddress                  a 16-byte IPv4 socket address (family, port and address in
//                               network byte order), the layout the system's sockaddr_in has
//   sock_resolve (host or null, port, passive, &address) -> 1 / 0   the first IPv4 UDP
//                               address of host and port; null and passive: any local address
//   sock_open (broadcast) -> handle or -1    a non-blocking UDP socket (broadcast allowed)
//   sock_bind (handle, address) -> 1 / 0
//   sock_send (handle, address, bytes, length)   fire and forget
//   sock_receive (handle, buffer, size, &from, &from_length) -> bytes, 0 or less: nothing
//   sock_wait (handle, microseconds)         waits until the socket is readable or time is up
//   sock_close (handle)
//   sock_local_for (address, &local) -> 1 / 0  the local address the system would send from
#pragma once
#include <cstdint>

struct NetAddress {
    uint16_t family;  // AF_INET
    uint16_t port;    // network byte order
    uint32_t ip;      // network byte order
    uint8_t zero[8];
};
static_assert(sizeof(NetAddress) == 16, "an IPv4 socket address is 16 bytes");

int32_t sock_resolve(const char *host, int32_t port, int32_t passive, NetAddress *out);
int32_t sock_open(int32_t broadcast);
int32_t sock_bind(int32_t handle, const NetAddress *address);
void sock_send(int32_t handle, const NetAddress *to, const uint8_t *bytes, int32_t length);
int32_t sock_receive(int32_t handle, uint8_t *buffer, int32_t size, NetAddress *from, int32_t *from_length);
void sock_wait(int32_t handle, int32_t microseconds);
void sock_close(int32_t handle);
int32_t sock_local_for(const NetAddress *to, NetAddress *local);

// Host-order helpers for the address's parts.
uint32_t net_ip_of(const NetAddress *a);   // first part highest
int32_t net_port_of(const NetAddress *a);
