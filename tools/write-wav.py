#!/usr/bin/python3
"""Wraps raw mono PCM samples in a RIFF WAVE file of the layout the program
carries: an 18-byte "fmt " chunk with extension size 0, optionally a "fact"
chunk with the sample count, then "data", padded to an even length.

Usage: write-wav.py [--fact] RATE BITS SAMPLES RAW OUT
RAW holds exactly SAMPLES samples: unsigned 8-bit, or signed 16-bit
little-endian. OUT is replaced only once it is completely written."""

import argparse
import os
import struct
import sys
import tempfile

PCM = 1
CHANNELS = 1


def chunk(tag, payload):
    padding = b"\0" if len(payload) % 2 else b""
    return tag + struct.pack("<I", len(payload)) + payload + padding


def wave(rate, bits, samples, with_fact):
    block_align = CHANNELS * bits // 8
    fmt = struct.pack("<HHIIHHH", PCM, CHANNELS, rate, rate * block_align,
                      block_align, bits, 0)
    body = b"WAVE" + chunk(b"fmt ", fmt)
    if with_fact:
        body += chunk(b"fact", struct.pack("<I", len(samples) // block_align))
    body += chunk(b"data", samples)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def write_replacing(path, content):
    directory = os.path.dirname(os.path.abspath(path))
    handle, temporary = tempfile.mkstemp(dir=directory, suffix=".part")
    try:
        with os.fdopen(handle, "wb") as out:
            out.write(content)
            out.flush()
            os.fsync(out.fileno())
        umask = os.umask(0)
        os.umask(umask)
        os.chmod(temporary, 0o666 & ~umask)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--fact", action="store_true")
    parser.add_argument("rate", type=int)
    parser.add_argument("bits", type=int, choices=(8, 16))
    parser.add_argument("samples", type=int)
    parser.add_argument("raw")
    parser.add_argument("out")
    args = parser.parse_args()

    with open(args.raw, "rb") as raw:
        samples = raw.read()
    expected = args.samples * args.bits // 8
    if len(samples) != expected:
        sys.exit(f"{args.raw}: expected {expected} bytes of samples, found {len(samples)}")
    write_replacing(args.out, wave(args.rate, args.bits, samples, args.fact))


if __name__ == "__main__":
    main()
