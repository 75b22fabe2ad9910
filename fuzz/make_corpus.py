#!/usr/bin/env python3
"""Writes the small seed corpus of valid files under fuzz/corpus/<target>/."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def bmp(width, height, bits, palette=b"", clr_used=0, size_image=None, off_zero=False, compression=0,
        pixels=None, header_size=40):
    stride = (bits * width + 31) // 32 * 4
    if pixels is None:
        pixels = bytes((i * 37 + 5) & 0xFF for i in range(stride * abs(height)))
    off = 14 + header_size + len(palette)
    header = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, bits, compression,
                         len(pixels) if size_image is None else size_image, 2835, 2835, clr_used, 0)
    header += bytes(header_size - 40)
    file_header = b"BM" + struct.pack("<IHHI", off + len(pixels), 0, 0, 0 if off_zero else off)
    return file_header + header + palette + pixels


def quads(count):
    return b"".join(bytes((i * 50) & 0xFF for _ in range(3)) + b"\0" for i in range(count))


put("bitmap_reader", "mono_3x2.bmp", bmp(3, 2, 1, quads(2)))
put("bitmap_reader", "nibble_5x3.bmp", bmp(5, 3, 4, quads(16), size_image=0))
put("bitmap_reader", "byte_4x2_three_colours.bmp", bmp(4, 2, 8, quads(3), clr_used=3))
put("bitmap_reader", "rgb_2x2.bmp", bmp(2, 2, 24))
put("bitmap_reader", "rgb_top_down_3x2.bmp", bmp(3, -2, 24, off_zero=True))
# Runs, a copy, a move, line ends and the end mark.
put("bitmap_reader", "rle8_6x3.bmp", bmp(6, 3, 8, quads(4), clr_used=4, compression=1,
                                         pixels=bytes([3, 1, 0, 3, 2, 3, 1, 0, 0, 0, 2, 1, 1, 4, 2, 0, 0, 1])))
put("bitmap_reader", "rle4_7x2.bmp", bmp(7, 2, 4, quads(16), compression=2, size_image=0,
                                         pixels=bytes([5, 0x12, 0, 3, 0x34, 0x50, 0, 0, 0, 4, 0x67, 0x89, 0, 1])))
put("bitmap_reader", "rgb555_3x2.bmp", bmp(3, 2, 16))
put("bitmap_reader", "bitfields565_3x2_table.bmp",
    bmp(3, 2, 16, struct.pack("<III", 0xF800, 0x07E0, 0x001F) + quads(2), clr_used=2, compression=3))
put("bitmap_reader", "rgb32_2x2_table.bmp", bmp(2, 2, 32, quads(3), clr_used=3))
put("bitmap_reader", "rgb_2x2_header124.bmp", bmp(2, 2, 24, header_size=124))


def chunk(fourcc, body):
    pad = b"\0" if len(body) % 2 else b""
    return fourcc + struct.pack("<I", len(body)) + body + pad


def wave(*chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def fmt(tag, channels, rate, bits, extra=None):
    align = channels * max(bits, 8) // 8
    body = struct.pack("<HHIIHH", tag, channels, rate, rate * align, align, bits)
    if extra is not None:
        body += struct.pack("<H", len(extra)) + extra
    return chunk(b"fmt ", body)


put("wave_reader", "pcm8_mono.wav", wave(fmt(1, 1, 11025, 8), chunk(b"data", bytes(range(9)))))
put("wave_reader", "pcm16_stereo_list_first.wav",
    wave(fmt(1, 2, 22050, 16), chunk(b"LIST", b"INFOabcd"), chunk(b"data", bytes(range(0, 32, 2)))))
# Silence, which must mix to silence.
put("wave_reader", "pcm8_silence.wav", wave(fmt(1, 1, 11025, 8), chunk(b"data", b"\x80" * 16)))
put("wave_reader", "pcm16_stereo_silence.wav", wave(fmt(1, 2, 22050, 16), chunk(b"data", bytes(16))))
put("wave_reader", "adpcm_extra.wav", wave(fmt(2, 1, 22050, 4, b"\x09\x08\x07\x06"), chunk(b"data", b"\x11" * 6)))

put("population_file", "two_creatures.dat",
    b"1\n145.000000 284\na3 7 ff 0 12 80 4 c 13 2 0 5 9 1 e 11 3 8 6 a b 64 \n"
    b"1\n320.500000 202\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \n0\n")
put("population_file", "empty.dat", b"0\n")
put("population_file", "egg.egg", b"-12.250000 -3\n0x1f 2 3 4 5 6 7 8 9 a b c d e f 10 11 12 13 14 15 16 \n")
put("egg_file", "egg.egg", b"-12.250000 -3\n0x1f 2 3 4 5 6 7 8 9 a b c d e f 10 11 12 13 14 15 16 \n")
put("egg_file", "whole_numbers.egg", b"300 284\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0")
