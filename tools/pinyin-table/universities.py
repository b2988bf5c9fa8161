#!/usr/bin/env python3
"""Fills in "quanPin" and "jianPin" of the shipped universities file from the
pinyin table the build writes (pinyin.bin): the full pinyin of each ideograph
of the name, run together, and their first letters. Other characters of a
name are kept as they are (lower-cased); entries keep every other key.

usage: universities.py PINYIN_BIN UNIVERSITIES_JSON
"""
import json
import struct
import sys

FIRST = 0x4E00


def load_table(path):
    data = open(path, 'rb').read()
    count, size = struct.unpack_from('<ii', data, 0)
    offsets = struct.unpack_from('<%di' % count, data, 8)
    texts = data[8 + 4 * count:]
    table = []
    for offset in offsets:
        end = texts.index(b'\0', offset)
        table.append(texts[offset:end].decode('utf-8'))
    return table


def spell(name, table):
    full, initials = '', ''
    for ch in name:
        code = ord(ch)
        word = table[code - FIRST] if FIRST <= code < FIRST + len(table) else ''
        if word:
            full += word
            initials += word[0]
        else:
            full += ch.lower()
            initials += ch.lower()
    return full, initials


def main():
    table = load_table(sys.argv[1])
    path = sys.argv[2]
    schools = json.load(open(path, encoding='utf-8'))
    for school in schools:
        school['quanPin'], school['jianPin'] = spell(school['name'], table)
    with open(path, 'w', encoding='utf-8') as out:
        json.dump(schools, out, ensure_ascii=False, indent=1)
        out.write('\n')


if __name__ == '__main__':
    main()
