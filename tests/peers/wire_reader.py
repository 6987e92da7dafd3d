# A reader of little-endian wire bytes for the peer checks: fixed-size values with struct, length-prefixed bytes and UTF-8 strings, GUIDs in the Windows byte layout.
import struct
import uuid


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        assert self.pos + size <= len(self.data), "read past the end"
        (value,) = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += size
        return value

    def raw(self, n):
        assert 0 <= n and self.pos + n <= len(self.data), "read past the end"
        b = self.data[self.pos:self.pos + n]
        self.pos += n
        return b

    def bytes_(self):
        return self.raw(self.take("<i"))

    def string(self):
        return self.bytes_().decode("utf-8")

    def guid(self):
        return uuid.UUID(bytes_le=self.raw(16))

    def end(self):
        assert self.pos == len(self.data), "trailing bytes"
