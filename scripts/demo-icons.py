#!/usr/bin/env python3
"""Draws the tab pictures of the demo application and writes schema/demo/215_design_icons.sql.

Each picture is a 16 x 16 drawing made here, one character per pixel (the palette below), saved
as a PNG with transparency and stored in dn_design.des_ico as a binary literal. Run it again after
changing a drawing:
    python3 scripts/demo-icons.py
"""
import os
import struct
import zlib

PALETTE = {
    '.': (0, 0, 0, 0),
    'k': (52, 52, 60, 255),     # outline
    'w': (255, 255, 255, 255),
    'g': (200, 204, 210, 255),  # text lines
    'd': (40, 70, 130, 255),    # dark blue
    'b': (60, 120, 200, 255),   # blue
    'B': (150, 190, 235, 255),  # light blue
    'r': (200, 60, 55, 255),    # red
    'G': (45, 150, 70, 255),    # green
    'l': (165, 215, 160, 255),  # light green
    'y': (230, 175, 30, 255),   # gold
    'Y': (250, 225, 130, 255),  # light gold
    'n': (135, 90, 45, 255),    # brown
    's': (245, 205, 165, 255),  # skin
}

PAGE = [
    "..kkkkkkkkk.....",
    "..kwwwwwwwkk....",
    "..kwggggwwkwk...",
    "..kwwwwwwwkkkk..",
    "..kwggggggggwk..",
    "..kwwwwwwwwwwk..",
    "..kwggggggggwk..",
    "..kwwwwwwwwwwk..",
    "..kwggggggggwk..",
    "..kwwwwwwwwwwk..",
    "..kwggggwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kkkkkkkkkkkk..",
    "................",
]

ARROW_OUT = [
    "....k...",
    "....kk..",
    "kkkkkGk.",
    "kGGGGGGk",
    "kkkkkGk.",
    "....kk..",
    "....k...",
]

ARROW_IN = [
    "...k....",
    "..kk....",
    ".kbkkkkk",
    "kbbbbbbk",
    ".kbkkkkk",
    "..kk....",
    "...k....",
]

PERSON = [
    "..kkk..",
    ".ksssk.",
    ".ksssk.",
    "..kkk..",
    ".kbbbk.",
    "kbbbbbk",
    "kbbbbbk",
    "kkkkkkk",
]

PICTURES = {
    'lines': [
        "................",
        "................",
        ".dd..kkkkkkkkkk.",
        ".dd..kkkkkkkkkk.",
        "................",
        "................",
        ".dd..kkkkkkkkkk.",
        ".dd..kkkkkkkkkk.",
        "................",
        "................",
        ".dd..kkkkkkkkkk.",
        ".dd..kkkkkkkkkk.",
        "................",
        "................",
        ".dd..kkkkkkk....",
        ".dd..kkkkkkk....",
    ],
    'coins': [
        "................",
        "................",
        "................",
        "....kkkkkkkk....",
        "..kkYYYYYYYYkk..",
        ".kYYyyyyyyyyYYk.",
        ".kyYYYYYYYYYYyk.",
        ".kkyyyyyyyyyykk.",
        ".kYkkkkkkkkkkYk.",
        ".kyYYYYYYYYYYyk.",
        ".kkyyyyyyyyyykk.",
        ".kYkkkkkkkkkkYk.",
        ".kyYYYYYYYYYYyk.",
        "..kkyyyyyyyykk..",
        "....kkkkkkkk....",
        "................",
    ],
    'cash': [
        "................",
        "................",
        "................",
        "kkkkkkkkkkkkkkkk",
        "kGllllllllllllGk",
        "kllllllkkllllllk",
        "klllllkGGklllllk",
        "kllllkGllGkllllk",
        "kllllkGllGkllllk",
        "klllllkGGklllllk",
        "kllllllkkllllllk",
        "kGllllllllllllGk",
        "kkkkkkkkkkkkkkkk",
        "................",
        "................",
        "................",
    ],
    'bank': [
        "................",
        ".......kk.......",
        ".....kkddkk.....",
        "...kkddddddkk...",
        ".kkddddddddddkk.",
        ".kkkkkkkkkkkkkk.",
        "..bb.bb..bb.bb..",
        "..bb.bb..bb.bb..",
        "..bb.bb..bb.bb..",
        "..bb.bb..bb.bb..",
        "..bb.bb..bb.bb..",
        "..bb.bb..bb.bb..",
        ".kkkkkkkkkkkkkk.",
        "kkkkkkkkkkkkkkkk",
        "................",
        "................",
    ],
    'partners': [
        "................",
        "...kkk..........",
        "..ksssk...kkk...",
        "..ksssk..ksssk..",
        "..ksssk..ksssk..",
        "...kkk...ksssk..",
        "..kbbbk...kkk...",
        ".kbbbbbk.krrrk..",
        ".kbbbbbkkrrrrrk.",
        ".kbbbbbkkrrrrrk.",
        ".kbbbbbkkrrrrrk.",
        ".kkkkkkkkrrrrrk.",
        ".........kkkkkk.",
        "................",
        "................",
        "................",
    ],
    'folder': [
        "................",
        "................",
        ".kkkkk..........",
        "kYYYYYk.........",
        "kYYYYYYkkkkkkkk.",
        "kYYYYYYYYYYYYYk.",
        "kkkkkkkkkkkkkkkk",
        "kyyyyyyyyyyyyyyk",
        "kyyyyyyyyyyyyyyk",
        "kyyyyyyyyyyyyyyk",
        "kyyyyyyyyyyyyyyk",
        "kyyyyyyyyyyyyyyk",
        "kyyyyyyyyyyyyyyk",
        "kkkkkkkkkkkkkkkk",
        "................",
        "................",
    ],
    'hash': [
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kbbbbbbbbbbbbk.",
        ".kbbbwbbbbwbbbk.",
        ".kbbbwbbbbwbbbk.",
        ".kbwwwwwwwwwwbk.",
        ".kbbbwbbbbwbbbk.",
        ".kbbbwbbbbwbbbk.",
        ".kbbbwbbbbwbbbk.",
        ".kbbbwbbbbwbbbk.",
        ".kbwwwwwwwwwwbk.",
        ".kbbbwbbbbwbbbk.",
        ".kbbbwbbbbwbbbk.",
        ".kbbbbbbbbbbbbk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    ],
    'envelope': [
        "................",
        "................",
        "................",
        "kkkkkkkkkkkkkkkk",
        "kkwwwwwwwwwwwwkk",
        "kwkwwwwwwwwwwkwk",
        "kwwkwwwwwwwwkwwk",
        "kwwwkwwwwwwkwwwk",
        "kwwwwkwwwwkwwwwk",
        "kwwwwwkkkkwwwwwk",
        "kwwwwwwwwwwwwwwk",
        "kwwwwwwwwwwwwwwk",
        "kwwwwwwwwwwwwwwk",
        "kkkkkkkkkkkkkkkk",
        "................",
        "................",
    ],
    'house': [
        "................",
        ".......kk.......",
        "......krrk......",
        ".....krrrrk.....",
        "....krrrrrrk....",
        "...krrrrrrrrk...",
        "..krrrrrrrrrrk..",
        ".kkkkkkkkkkkkkk.",
        "..kwwwwwwwwwwk..",
        "..kwbbwwwwbbwk..",
        "..kwbbwwwwbbwk..",
        "..kwwwwnnwwwwk..",
        "..kwwwwnnwwwwk..",
        "..kwwwwnnwwwwk..",
        "..kkkkkkkkkkkk..",
        "................",
    ],
    'user': [
        "................",
        "......kkkk......",
        ".....kssssk.....",
        "....kssssssk....",
        "....kssssssk....",
        "....kssssssk....",
        ".....kssssk.....",
        "......kkkk......",
        "....kkbbbbkk....",
        "...kbbbbbbbbk...",
        "..kbbbbbbbbbbk..",
        "..kbbbbbbbbbbk..",
        "..kbbbbbbbbbbk..",
        "..kkkkkkkkkkkk..",
        "................",
        "................",
    ],
    'window': [
        "................",
        "kkkkkkkkkkkkkkkk",
        "kbbbbbbbbbbbbrrk",
        "kbbbbbbbbbbbbrrk",
        "kkkkkkkkkkkkkkkk",
        "kwwwwwwwwwwwwwwk",
        "kwggggggggggwwwk",
        "kwwwwwwwwwwwwwwk",
        "kwggggggggwwwwwk",
        "kwwwwwwwwwwwwwwk",
        "kwggggggggggggwk",
        "kwwwwwwwwwwwwwwk",
        "kwggggggwwwwwwwk",
        "kwwwwwwwwwwwwwwk",
        "kkkkkkkkkkkkkkkk",
        "................",
    ],
    'columns': [
        "................",
        "kkkkkkkkkkkkkkkk",
        "kBBBBkYYYYkBBBBk",
        "kBBBBkYYYYkBBBBk",
        "kkkkkkkkkkkkkkkk",
        "kwwwwkYYYYkwwwwk",
        "kwwwwkYYYYkwwwwk",
        "kkkkkkkkkkkkkkkk",
        "kwwwwkYYYYkwwwwk",
        "kwwwwkYYYYkwwwwk",
        "kkkkkkkkkkkkkkkk",
        "kwwwwkYYYYkwwwwk",
        "kwwwwkYYYYkwwwwk",
        "kkkkkkkkkkkkkkkk",
        "................",
        "................",
    ],
}


def overlay(base, sprite, left, top):
    rows = [list(r) for r in base]
    for y, line in enumerate(sprite):
        for x, c in enumerate(line):
            if c != '.':
                rows[top + y][left + x] = c
    return [''.join(r) for r in rows]


PICTURES['invoice_out'] = overlay(PAGE, ARROW_OUT, 8, 9)
PICTURES['invoice_in'] = overlay(PAGE, ARROW_IN, 8, 9)
PICTURES['partner_invoice'] = overlay(PAGE, PERSON, 9, 8)

# dn_design rows of schema/demo/210_frontend_application.sql and their pictures.
DESIGNS = [
    (11, 'invoice_out'), (12, 'lines'), (13, 'coins'),
    (21, 'invoice_in'), (22, 'lines'), (23, 'coins'),
    (31, 'cash'), (41, 'bank'),
    (51, 'partners'), (52, 'partner_invoice'),
    (61, 'folder'), (62, 'bank'), (63, 'hash'), (64, 'envelope'), (65, 'house'),
    (71, 'user'),
    (81, 'window'), (82, 'columns'),
]


def png(rows):
    assert len(rows) == 16 and all(len(r) == 16 for r in rows), rows
    raw = b''.join(b'\0' + b''.join(bytes(PALETTE[c]) for c in r) for r in rows)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    header = struct.pack('>IIBBBBB', 16, 16, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    lines = [
        '-- Demo application of the front-end, part 3: the tab pictures of its starts (dn_design.des_ico),',
        '-- 16 x 16 PNGs drawn by scripts/demo-icons.py, which writes this file.',
        '',
    ]
    for gid, name in DESIGNS:
        lines.append("UPDATE dn_design SET des_ico = X'%s' WHERE des_gid = %d; -- %s" % (png(PICTURES[name]).hex().upper(), gid, name))
    path = os.path.join(here, 'schema', 'demo', '215_design_icons.sql')
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
