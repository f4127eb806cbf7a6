// The events of the game server's socket.
#pragma once

// Bytes arrived: during the proxy handshake they go to the proxy buffer, afterwards to the
// receive ring.
void Winsock1_DataArrival(long bytesTotal);
// The peer closed the connection: the socket is closed; the connection watch notices the loss.
void Winsock1_Close();
