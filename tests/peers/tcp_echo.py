# Our TCP client end point must exchange headed messages with Python's socket echo server, name both ends as Python sees them, and report a refused port once.
import socket
import subprocess
import sys
import threading

TOOL = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


def run(address):
    return subprocess.run([TOOL, address], capture_output=True, text=True, timeout=60)


def echo_server(family, host):
    """Listens on a free port; echoes every byte of one connection; notes the client's address."""
    server = socket.socket(family, socket.SOCK_STREAM)
    server.bind((host, 0))
    server.listen(1)
    seen = {}

    def serve():
        conn, peer = server.accept()
        seen["peer"] = peer
        seen["bytes"] = 0
        with conn:
            while data := conn.recv(65536):
                seen["bytes"] += len(data)
                conn.sendall(data)
        server.close()

    thread = threading.Thread(target=serve, daemon=True)
    thread.start()
    return server.getsockname()[1], seen, thread


def check_exchange(family, host, address_of):
    port, seen, thread = echo_server(family, host)
    result = run(address_of(host, port))
    thread.join(30)
    lines = result.stdout.splitlines()
    label = f"{host}:{port}"
    check(result.returncode == 0, f"{label}: exit code {result.returncode}, {result.stderr}")
    opening = [l for l in lines if l.startswith("ouverture ")]
    check(len(opening) == 1, f"{label}: openings {opening}")
    if opening and "peer" in seen:
        client = address_of(seen["peer"][0], seen["peer"][1])
        check(f'"localaddress":"{client}"' in opening[0], f"{label}: {opening[0]} does not name the client {client}")
        check(f'"remoteaddress":"{address_of(host, port)}"' in opening[0], f"{label}: {opening[0]}")
    received = [l for l in lines if l.startswith("reçu ")]
    sizes = [0, 1, 5000, 16384, 16385, 100000, 300000]
    check(received == [f"reçu {n} identique" for n in sizes], f"{label}: received {received}")
    # each message crossed the wire behind a 16-byte head
    check(seen.get("bytes") == sum(sizes) + 16 * len(sizes), f"{label}: the server saw {seen.get('bytes')} bytes")
    check(not [l for l in lines if l.startswith("erreur")], f"{label}: errors {lines}")


def check_refused():
    # a port bound but not listening refuses connections, and stays ours meanwhile
    holder = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    holder.bind(("127.0.0.1", 0))
    port = holder.getsockname()[1]
    result = run(f"127.0.0.1:{port}")
    holder.close()
    lines = result.stdout.splitlines()
    errors = [l for l in lines if l.startswith("erreur")]
    check(result.returncode == 0, f"refused: exit code {result.returncode}, {result.stderr}")
    check(len(errors) == 1 and errors[0].startswith("erreur Erreur de connexion (0x0000274D) : "),
          f"refused: errors {errors}")
    check(not [l for l in lines if l.startswith("ouverture")], f"refused: {lines}")


def main():
    check_exchange(socket.AF_INET, "127.0.0.1", lambda h, p: f"{h}:{p}")
    if socket.has_ipv6:
        try:
            check_exchange(socket.AF_INET6, "::1", lambda h, p: f"[{h}]:{p}")
        except OSError as e:  # no IPv6 loop-back on this machine
            print(f"IPv6 skipped: {e}")
    check_refused()
    for f in failures:
        print(f)
    if failures:
        sys.exit(f"{len(failures)} failures")
    print("TCP echo and refused port agree")


if __name__ == "__main__":
    main()
