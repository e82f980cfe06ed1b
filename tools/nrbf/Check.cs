// Reads save files with the .NET binary serializer and compares them field for field.
// Usage: mono check.exe EXPECTED ACTUAL   exit 0 when both hold the same record
//        mono check.exe --dump FILE      print the record the serializer reads
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

// The game's classes are ours whatever library name the file gives them.
class AnyLibraryBinder : SerializationBinder
{
    public override Type BindToType(string assemblyName, string typeName)
    {
        switch (typeName)
        {
            case "PlayerData": return typeof(PlayerData);
            case "ControlTypeControllerSO+ControlType": return typeof(ControlTypeControllerSO.ControlType);
            case "LocalisationSystem+Language": return typeof(LocalisationSystem.Language);
            default: return null;
        }
    }
}

static class Check
{
    static PlayerData Read(string path)
    {
        var formatter = new BinaryFormatter();
        formatter.Binder = new AnyLibraryBinder();
        using (var f = File.OpenRead(path))
        {
            object o = formatter.Deserialize(f);
            var p = o as PlayerData;
            if (p == null) throw new InvalidDataException(path + " holds a " + o.GetType().FullName + ", not a PlayerData");
            return p;
        }
    }

    static string F(float f) { return f.ToString("R") + " (0x" + BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8") + ")"; }

    static string L<T>(List<T> list, Func<T, string> show)
    {
        if (list == null) return "null";
        var parts = new List<string>();
        foreach (var x in list) parts.Add(show(x));
        return "[" + string.Join(", ", parts.ToArray()) + "] capacity " + list.Capacity;
    }

    static string S(string s) { return s == null ? "null" : "\"" + s + "\""; }

    static List<KeyValuePair<string, string>> Fields(PlayerData p)
    {
        var f = new List<KeyValuePair<string, string>>();
        Action<string, string> add = (k, v) => f.Add(new KeyValuePair<string, string>(k, v));
        add("Highscores", L(p.Highscores, F));
        add("ControlType", ((int)p.ControlType).ToString());
        add("invertVerticalAxis", p.invertVerticalAxis.ToString());
        add("resetPlayerDataDoneOnVersion", S(p.resetPlayerDataDoneOnVersion));
        add("resetShopsDoneOnVersion", S(p.resetShopsDoneOnVersion));
        add("resetNameCooldownOnVersion", S(p.resetNameCooldownOnVersion));
        add("Language", ((int)p.Language).ToString());
        add("firstLoad", p.firstLoad.ToString());
        add("equippedStoreItems", L(p.equippedStoreItems, i => i.ToString()));
        add("ownedStoreItems", L(p.ownedStoreItems, inner => L(inner, b => b.ToString())));
        add("Money", p.Money.ToString());
        add("EndlessHighscore", F(p.EndlessHighscore));
        add("NameChanged", p.NameChanged.Ticks + " " + p.NameChanged.Kind);
        return f;
    }

    static int Main(string[] args)
    {
        try
        {
            if (args.Length == 2 && args[0] == "--dump")
            {
                foreach (var kv in Fields(Read(args[1]))) Console.WriteLine(kv.Key + " = " + kv.Value);
                return 0;
            }
            if (args.Length != 2)
            {
                Console.Error.WriteLine("usage: check.exe EXPECTED ACTUAL | --dump FILE");
                return 2;
            }
            var expected = Fields(Read(args[0]));
            var actual = Fields(Read(args[1]));
            int differences = 0;
            for (int i = 0; i < expected.Count; i++)
            {
                if (expected[i].Value == actual[i].Value) continue;
                differences++;
                Console.WriteLine(args[1] + ": " + expected[i].Key + " is " + actual[i].Value + ", expected " + expected[i].Value);
            }
            if (differences == 0) Console.WriteLine("same record: " + args[1]);
            return differences == 0 ? 0 : 1;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("check: " + e.Message);
            return 1;
        }
    }
}
