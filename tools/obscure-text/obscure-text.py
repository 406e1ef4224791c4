#!/usr/bin/env python3
"""Prints a text read from stdin as the C byte array that revealText() takes.

Usage: printf '%s' 'some text' | tools/obscure-text/obscure-text.py name
"""
import sys


def key_at(index):
    # Must match keyAt() in widgets/obscuredtext.cpp.
    return (0xA7 + 31 * index) & 0xFF


def main():
    name = sys.argv[1] if len(sys.argv) > 1 else "obscured"
    data = sys.stdin.buffer.read()
    encoded = [b ^ key_at(i) for i, b in enumerate(data)]
    lines = []
    for start in range(0, len(encoded), 12):
        lines.append("    " + ", ".join("0x%02x" % b for b in encoded[start:start + 12]) + ",")
    print("const unsigned char %s[] = {" % name)
    print("\n".join(lines))
    print("};")


if __name__ == "__main__":
    main()
